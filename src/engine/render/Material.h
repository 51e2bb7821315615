#pragma once
// How a surface is drawn: a shader from the table (see Shader.h), a colour, a tint colour, a texture
// and a few named extras for skies. Materials are shared assets: changing one changes every surface
// that draws with it (MeshRenderer::material() gives a renderer its own copy).
//
// From assets/materials/<name>.json:
//     {"shader": "Mobile/DiffuseX", "color": "#ffffff", "texture": "wood",
//      "tintColor": [0.5, 0.5, 0.5, 1], "colors": {"_GroundColor": "#403830"}, "floats": {"_Exposure": 1.2}}
// or in code: Material::Create("Unlit/Color", Color::Red()).
#include "engine/core/FieldVisitor.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace qf {

class Material : public Asset {
public:
    Material() = default;
    explicit Material(std::string_view shaderName);
    static std::shared_ptr<Material> Create(std::string_view shaderName, const Color& color = Color::White());
    // A copy of every setting, named "<name> (Instance)".
    std::shared_ptr<Material> Clone() const;

    const Shader* shader() const { return shader_; }
    const std::string& shaderName() const { return shader_->name(); }
    // Unknown names keep the current shader and write an error line.
    bool SetShader(std::string_view name);
    void SetShader(const Shader* shader) { if (shader) shader_ = shader; }

    Color color = Color::White();
    Color tintColor{0.5f, 0.5f, 0.5f, 0.5f};
    std::shared_ptr<Texture> mainTexture;
    Vector2 mainTextureScale{1, 1};
    Vector2 mainTextureOffset{0, 0};
    int renderQueue = -1;  // -1: the shader's queue

    int effectiveRenderQueue() const { return renderQueue >= 0 ? renderQueue : shader_->renderQueue; }

    // Properties by the names shaders give them. "_Color" is `color`; "_TintColor", "_Tint" and
    // "_SkyTint" are `tintColor`; other names are kept as extras (sky colours, exposure, ...).
    void SetColor(std::string_view name, const Color& value);
    Color GetColor(std::string_view name, const Color& fallback = Color::White()) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    bool HasProperty(std::string_view name) const;

    void Reflect(FieldVisitor& v);

private:
    const Shader* shader_ = Shader::Default();
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace qf
