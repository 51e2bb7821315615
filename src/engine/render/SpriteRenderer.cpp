/*
 * Turns a sprite's size, flips and transform into one matrix for a unit quad, and derives the
 * world bounds from that same matrix. Both start from drawSize, so the picture and its bounds stay
 * in step.
 */
#include "engine/render/SpriteRenderer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include <glm/gtc/matrix_transform.hpp>

namespace qf {

Vector2 SpriteRenderer::drawSize() const {
    // One nonzero component is enough to keep the explicit size. Otherwise a 200 x 100 texture
    // with a uvRect width of 0.5 measures 1 x 1 units.
    if (size.x != 0 || size.y != 0 || !texture) return size;
    return Vector2(texture->width() * uvRect.z, texture->height() * uvRect.w) / kPixelsPerUnit;
}

Matrix4 SpriteRenderer::quadMatrix() const {
    const Vector2 s = drawSize();
    return transform()->localToWorldMatrix() *
           glm::scale(Matrix4(1.0f), Vector3(flipX ? -s.x : s.x, flipY ? -s.y : s.y, 1.0f));
}

bool SpriteRenderer::GetWorldBounds(Vector3& min, Vector3& max) const {
    const Vector2 s = drawSize();
    if (s.x == 0 || s.y == 0) return false;
    const Matrix4 m = quadMatrix();
    // Both start from a real corner and the loop adds the other three, so rotation and flips need
    // no special case.
    min = max = Vector3(m * Vector4(-0.5f, -0.5f, 0, 1));
    for (const Vector2 c : {Vector2(0.5f, -0.5f), Vector2(-0.5f, 0.5f), Vector2(0.5f, 0.5f)}) {
        const Vector3 p = Vector3(m * Vector4(c, 0, 1));
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    return true;
}

const Material* SpriteRenderer::drawMaterial() const {
    static const std::shared_ptr<Material> standard = Material::Create("Sprites/Default");
    return material ? material.get() : standard.get();
}

void SpriteRenderer::Reflect(FieldVisitor& v) {
    ReflectRenderer(v);
    v.Field("texture", texture);
    v.Field("color", color);
    v.Field("size", size);
    v.Field("uvRect", uvRect);
    v.Field("flipX", flipX);
    v.Field("flipY", flipY);
    v.Field("material", material);
}

QF_REGISTER_COMPONENT(SpriteRenderer);

}  // namespace qf
