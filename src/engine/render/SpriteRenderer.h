#pragma once
// A flat picture in the world, facing -Z of its object (towards a camera looking along +Z).
//     {"type": "SpriteRenderer", "texture": "Flag", "color": "#ffffff", "size": [2, 1]}
// A size of zero takes the picture's own size at 100 pixels per unit.
#include "engine/render/RendererComponent.h"
#include "engine/core/Color.h"
#include <memory>

namespace qf {

class Material;
class Texture;

class SpriteRenderer : public RendererComponent {
    QF_COMPONENT(SpriteRenderer)
public:
    static constexpr float kPixelsPerUnit = 100.0f;
    SpriteRenderer() : RendererComponent(Kind::Sprite) {}

    std::shared_ptr<Texture> texture;
    Color color = Color::White();
    Vector2 size{0, 0};
    Vector4 uvRect{0, 0, 1, 1};  // part of the texture shown: x, y, width, height (0,0 bottom-left)
    bool flipX = false;
    bool flipY = false;
    std::shared_ptr<Material> material;  // default: "Sprites/Default"

    // Size in local units after the zero-size rule.
    Vector2 drawSize() const;
    // Local-to-world of the unit quad that draws the sprite.
    Matrix4 quadMatrix() const;
    bool GetWorldBounds(Vector3& min, Vector3& max) const override;
    const Material* drawMaterial() const override;
    void Reflect(FieldVisitor& v) override;
};

}  // namespace qf
