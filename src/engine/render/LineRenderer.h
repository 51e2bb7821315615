#pragma once
// A polyline drawn as a camera-facing strip whose width and colour run from the first point to the
// last. Points are in world space, or in the object's space when useWorldSpace is false.
#include "engine/render/RendererComponent.h"
#include "engine/core/Color.h"
#include <memory>
#include <vector>

namespace qf {

class Material;

class LineRenderer : public RendererComponent {
    QF_COMPONENT(LineRenderer)
public:
    LineRenderer() : RendererComponent(Kind::Line) {}

    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    std::shared_ptr<Material> material;  // default: "Sprites/Default"

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count) { positions.resize(count > 0 ? static_cast<size_t>(count) : 0); }
    void SetPosition(int index, const Vector3& p);
    Vector3 GetPosition(int index) const;
    // Point i in world space.
    Vector3 WorldPosition(size_t i) const;

    bool GetWorldBounds(Vector3& min, Vector3& max) const override;
    void BuildGeometry(const ViewBasis& view, DynamicGeometry& out) const override;
    const Material* drawMaterial() const override;
    void Reflect(FieldVisitor& v) override;
};

}  // namespace qf
