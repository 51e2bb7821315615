#pragma once
// A strip left behind a moving object: points are recorded as it moves and fade out after `time`
// seconds of game time. Width and colour run from the object (start) to the oldest point (end).
#include "engine/render/RendererComponent.h"
#include "engine/core/Color.h"
#include <memory>
#include <vector>

namespace qf {

class Material;

class TrailRenderer : public RendererComponent {
    QF_COMPONENT(TrailRenderer)
public:
    TrailRenderer() : RendererComponent(Kind::Trail) {}

    float time = 5.0f;
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;
    bool emitting = true;
    std::shared_ptr<Material> material;  // default: "Sprites/Default"

    struct Point {
        Vector3 position;
        float birth;  // game time when recorded
    };
    // Oldest first; the object's current position is drawn after them.
    const std::vector<Point>& points() const { return points_; }
    void Clear() { points_.clear(); }
    // Records the object's position at game time `now` and forgets points older than `time`.
    void Record(float now);

    bool GetWorldBounds(Vector3& min, Vector3& max) const override;
    void BuildGeometry(const ViewBasis& view, DynamicGeometry& out) const override;
    const Material* drawMaterial() const override;
    void Reflect(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    std::vector<Point> points_;
    float now_ = 0.0f;
};

}  // namespace qf
