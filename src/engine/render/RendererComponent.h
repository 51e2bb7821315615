#pragma once
// Base of everything a camera draws: mesh renderers, sprites, lines, trails and particle systems.
// A renderer is drawn while it is enabled and its object is active, by the cameras whose culling
// mask holds the object's layer. Transparent surfaces draw in sortingOrder, then far to near.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace qf {

class DynamicGeometry;
class Material;
struct ViewBasis;

class RendererComponent : public Component {
public:
    enum class Kind { Mesh, Sprite, Line, Trail, Particles };
    ~RendererComponent() override;

    Kind kind() const { return kind_; }
    int sortingOrder = 0;

    // World-space box around what this draws; false when it draws nothing now.
    virtual bool GetWorldBounds(Vector3& min, Vector3& max) const = 0;
    // Lines, trails and particles: appends this frame's triangles, facing the view.
    virtual void BuildGeometry(const ViewBasis&, DynamicGeometry&) const {}
    // The material of lines, trails, sprites and particles (a built-in one when unset).
    virtual const Material* drawMaterial() const { return nullptr; }

protected:
    explicit RendererComponent(Kind kind) : kind_(kind) {}
    void ReflectRenderer(FieldVisitor& v);
    // Subclasses that override these call them.
    void OnEnable() override;
    void OnDisable() override;

private:
    Kind kind_;
};

}  // namespace qf
