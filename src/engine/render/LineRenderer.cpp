/*
 * Turns a list of points into a camera-facing strip: BuildGeometry gives Ribbon::Build a callback
 * that supplies each point's world position, width and colour. Bounds and geometry both go through
 * WorldPosition, so they agree on which space the points are in.
 */
#include "engine/render/LineRenderer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Ribbon.h"
#include <algorithm>

namespace qf {

// An index out of range is ignored here, and GetPosition answers it with the origin.
void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : Vector3(0);
}

Vector3 LineRenderer::WorldPosition(size_t i) const {
    return useWorldSpace ? positions[i] : transform()->TransformPoint(positions[i]);
}

bool LineRenderer::GetWorldBounds(Vector3& min, Vector3& max) const {
    // One point makes no segment, so there is nothing to bound and min and max stay untouched.
    if (positions.size() < 2) return false;
    min = max = WorldPosition(0);
    for (size_t i = 1; i < positions.size(); ++i) {
        const Vector3 p = WorldPosition(i);
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // Half the wider end is added on every axis, whichever way the strip faces: widths 0.1 and 0.4
    // pad by 0.2.
    const float pad = std::max(startWidth, endWidth) * 0.5f;
    min -= Vector3(pad);
    max += Vector3(pad);
    return true;
}

void LineRenderer::BuildGeometry(const ViewBasis& view, DynamicGeometry& out) const {
    const size_t n = positions.size();
    // Four points get t = 0, 1/3, 2/3 and 1. The blend follows the index, not the distance, so
    // uneven spacing gives uneven tapering. The minimum of 1 avoids dividing by zero.
    const float last = static_cast<float>(n > 1 ? n - 1 : 1);
    Ribbon::Build(view, n, loop, [&](size_t i) {
        const float t = static_cast<float>(i) / last;
        return RibbonPoint{WorldPosition(i), startWidth + (endWidth - startWidth) * t,
                           Color::Lerp(startColor, endColor, t), t};
    }, out);
}

const Material* LineRenderer::drawMaterial() const {
    // Created on the first call and then shared by every line without a material of its own.
    static const std::shared_ptr<Material> standard = Material::Create("Sprites/Default");
    return material ? material.get() : standard.get();
}

void LineRenderer::Reflect(FieldVisitor& v) {
    ReflectRenderer(v);
    v.Field("positions", positions);
    v.Field("useWorldSpace", useWorldSpace);
    v.Field("loop", loop);
    v.Field("startWidth", startWidth);
    v.Field("endWidth", endWidth);
    v.Field("startColor", startColor);
    v.Field("endColor", endColor);
    v.Field("material", material);
}

QF_REGISTER_COMPONENT(LineRenderer);

}  // namespace qf
