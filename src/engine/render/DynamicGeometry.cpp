/*
 * Appends quads as two indexed triangles over four vertices, and packs colours into the vertices'
 * 32-bit form.
 */
#include "engine/render/DynamicGeometry.h"
#include <algorithm>

namespace qf {

void DynamicGeometry::AddQuad(const Vector3& bl, const Vector3& br, const Vector3& tl, const Vector3& tr,
                              uint32_t color, const Vector4& uv) {
    // Must be read before the vertices are added, so the indices follow whatever the arrays
    // already hold.
    const uint32_t b = vertexCount();
    AddVertex(bl, {uv.x, uv.y}, color);
    AddVertex(br, {uv.x + uv.z, uv.y}, color);
    AddVertex(tl, {uv.x, uv.y + uv.w}, color);
    AddVertex(tr, {uv.x + uv.z, uv.y + uv.w}, color);
    AddTriangle(b, b + 2, b + 1);
    AddTriangle(b + 1, b + 2, b + 3);
}

uint32_t DynamicGeometry::Pack(const Color& c) {
    // Adding 0.5 rounds to nearest: 0.5 becomes 128, not 127.
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

}  // namespace qf
