#pragma once
// The shaders a material can name. Each name maps onto one of the renderer's GPU programs with a
// blend mode, a default render queue and the way the material's colours enter the result:
//
//   "Mobile/Diffuse"            lit, texture x vertex colour; ignores the material colour
//   "Mobile/DiffuseX"           lit, texture x vertex colour x colour (the tintable diffuse)
//   "Standard", "Diffuse", "Legacy Shaders/Diffuse"                     lit x colour
//   "Legacy Shaders/Transparent/Diffuse"                                lit x colour, alpha blended
//   "Unlit/Color" (colour only), "Unlit/Texture", "Unlit/Transparent"   unlit
//   "Sprites/Default", "UI/Default"                                     unlit x colour, alpha blended
//   "Particles/Alpha Blended", "Particles/Additive"                     2 x tint colour x vertex colour
//   "Mobile/Particles/Alpha Blended", "Mobile/Particles/Additive"       vertex colour only
//   "Skybox/Procedural", "Skybox/Gradient"                              skies, 2 x tint colour
//
// Shaders are shared table entries: compare them by pointer or by name.
#include <string>
#include <string_view>
#include <vector>

namespace qf {

enum class BlendMode { Opaque, AlphaBlend, Additive };

// How a material's colours reach the pixel.
enum class ColorSource {
    None,        // the material colour is ignored
    Color,       // x colour
    DoubleTint,  // x 2 x tint colour (0.5 grey is neutral)
};

enum class ShaderProgramKind { Mesh, Sky };

class Shader {
public:
    // The entry of that name; nullptr when there is none.
    static const Shader* Find(std::string_view name);
    // The shader of materials made without one ("Standard").
    static const Shader* Default();
    static std::vector<std::string> Names();

    const std::string& name() const { return name_; }

    ShaderProgramKind program = ShaderProgramKind::Mesh;
    BlendMode blend = BlendMode::Opaque;
    ColorSource colorSource = ColorSource::Color;
    int renderQueue = 2000;  // 1000 background, 2000 geometry, 3000 transparent
    bool lit = true;
    bool textured = true;
    bool depthWrite = true;
    bool cullBack = true;
    int skyStyle = 0;  // sky programs: 0 procedural, 1 gradient

    explicit Shader(std::string name) : name_(std::move(name)) {}

private:
    std::string name_;
};

}  // namespace qf
