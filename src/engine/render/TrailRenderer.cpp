/*
 * Keeps a time-ordered list of positions and turns it into a ribbon on request. LateUpdate calls
 * Record, which stores the game time in now_, drops expired points and may append the current
 * position. BuildGeometry ages the points against that stored time, so it reads no clock of its
 * own.
 */
#include "engine/render/TrailRenderer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Ribbon.h"
#include <algorithm>

namespace qf {

void TrailRenderer::OnEnable() {
    RendererComponent::OnEnable();
    points_.reserve(64);
    now_ = Time::time();
}

void TrailRenderer::LateUpdate() { Record(Time::time()); }

void TrailRenderer::Record(float now) {
    now_ = now;
    const float life = std::max(time, 0.0f);
    // Points are appended in time order, so the scan stops at the first one young enough and a
    // single prefix is erased.
    size_t expired = 0;
    while (expired < points_.size() && now - points_[expired].birth > life) ++expired;
    if (expired) points_.erase(points_.begin(), points_.begin() + static_cast<long>(expired));
    // Expiry runs before this exit so that a trail that stopped emitting still fades away.
    if (!emitting) return;
    const Vector3 here = transform()->position();
    if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, now});
}

bool TrailRenderer::GetWorldBounds(Vector3& min, Vector3& max) const {
    if (points_.empty()) return false;
    min = max = transform()->position();
    for (const Point& p : points_) {
        min = glm::min(min, p.position);
        max = glm::max(max, p.position);
    }
    const float pad = std::max(startWidth, endWidth) * 0.5f;
    min -= Vector3(pad);
    max += Vector3(pad);
    return true;
}

void TrailRenderer::BuildGeometry(const ViewBasis& view, DynamicGeometry& out) const {
    const Vector3 head = transform()->position();
    // The newest point can lag behind the object by less than minVertexDistance; an extra head
    // point closes that gap. It is left out when both coincide, which would give a zero-length
    // segment.
    const bool withHead = emitting && (points_.empty() || points_.back().position != head);
    const size_t n = points_.size() + (withHead ? 1 : 0);
    // The floor keeps the division below defined when time is zero or negative.
    const float life = std::max(time, 1e-4f);
    // Index 0 is the head (newest) so that start values sit at the object.
    Ribbon::Build(view, n, false, [&](size_t i) {
        const bool isHead = withHead && i == 0;
        // With 3 points and a head, i = 1 reads points_[2] and i = 3 reads points_[0]; without a
        // head, i = 0 reads points_[2].
        const Point& p = isHead ? Point{head, now_} : points_[points_.size() - 1 - (i - (withHead ? 1 : 0))];
        const float t = std::clamp((now_ - p.birth) / life, 0.0f, 1.0f);
        return RibbonPoint{p.position, startWidth + (endWidth - startWidth) * t, Color::Lerp(startColor, endColor, t), t};
    }, out);
}

const Material* TrailRenderer::drawMaterial() const {
    static const std::shared_ptr<Material> standard = Material::Create("Sprites/Default");
    return material ? material.get() : standard.get();
}

void TrailRenderer::Reflect(FieldVisitor& v) {
    ReflectRenderer(v);
    v.Field("time", time);
    v.Field("startWidth", startWidth);
    v.Field("endWidth", endWidth);
    v.Field("startColor", startColor);
    v.Field("endColor", endColor);
    v.Field("minVertexDistance", minVertexDistance);
    v.Field("emitting", emitting);
    v.Field("material", material);
    v.Method("Clear", this, &TrailRenderer::Clear);
}

QF_REGISTER_COMPONENT(TrailRenderer);

}  // namespace qf
