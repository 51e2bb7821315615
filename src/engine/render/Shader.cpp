/*
 * Builds a fixed table of named shaders, each a set of render states, and looks them up by name.
 * The table is made on first use and never changes afterwards, so the pointers that Find and
 * Default return stay valid until the program ends and can be compared for identity.
 */
#include "engine/render/Shader.h"
#include <deque>

namespace qf {
namespace {

std::deque<Shader> BuildTable() {
    std::deque<Shader> t;  // a deque keeps every entry's address
    auto add = [&](const char* name) -> Shader& { return t.emplace_back(name); };
    // Sets only the colour source; everything else keeps the defaults of Shader.
    auto lit = [&](const char* name, ColorSource source) {
        Shader& s = add(name);
        s.colorSource = source;
    };
    lit("Standard", ColorSource::Color);
    lit("Mobile/Diffuse", ColorSource::None);
    lit("Mobile/DiffuseX", ColorSource::Color);
    lit("Diffuse", ColorSource::Color);
    lit("Legacy Shaders/Diffuse", ColorSource::Color);
    {
        Shader& s = add("Legacy Shaders/Transparent/Diffuse");
        s.blend = BlendMode::AlphaBlend;
        s.renderQueue = 3000;
        // Blended surfaces do not write depth, or they would hide things behind them that are
        // drawn later.
        s.depthWrite = false;
    }
    // Any blend mode other than opaque also gets the later queue and no depth writes. The entry is
    // returned so that callers can adjust it further.
    auto unlit = [&](const char* name, ColorSource source, BlendMode blend, bool textured) -> Shader& {
        Shader& s = add(name);
        s.lit = false;
        s.colorSource = source;
        s.blend = blend;
        s.textured = textured;
        if (blend != BlendMode::Opaque) {
            s.renderQueue = 3000;
            s.depthWrite = false;
        }
        return s;
    };
    unlit("Unlit/Color", ColorSource::Color, BlendMode::Opaque, false);
    unlit("Unlit/Texture", ColorSource::None, BlendMode::Opaque, true);
    unlit("Unlit/Transparent", ColorSource::None, BlendMode::AlphaBlend, true);
    // Culling is off here and for the particles below, so flat pictures show from both sides, even
    // when mirrored.
    for (const char* name : {"Sprites/Default", "UI/Default"})
        unlit(name, ColorSource::Color, BlendMode::AlphaBlend, true).cullBack = false;
    unlit("Particles/Alpha Blended", ColorSource::DoubleTint, BlendMode::AlphaBlend, true).cullBack = false;
    unlit("Particles/Additive", ColorSource::DoubleTint, BlendMode::Additive, true).cullBack = false;
    unlit("Mobile/Particles/Alpha Blended", ColorSource::None, BlendMode::AlphaBlend, true).cullBack = false;
    unlit("Mobile/Particles/Additive", ColorSource::None, BlendMode::Additive, true).cullBack = false;
    // Both skies use the same program and states; only skyStyle, 0 or 1, tells them apart.
    for (int style = 0; style < 2; ++style) {
        Shader& s = add(style == 0 ? "Skybox/Procedural" : "Skybox/Gradient");
        s.program = ShaderProgramKind::Sky;
        s.lit = false;
        s.textured = false;
        s.colorSource = ColorSource::DoubleTint;
        s.renderQueue = 1000;
        s.depthWrite = false;
        s.cullBack = false;
        s.skyStyle = style;
    }
    return t;
}

const std::deque<Shader>& Table() {
    static const std::deque<Shader> table = BuildTable();
    return table;
}

}  // namespace

// Names must match exactly, including case. An unknown name gives nullptr, and the caller chooses
// the fallback.
const Shader* Shader::Find(std::string_view name) {
    for (const Shader& s : Table())
        if (s.name() == name) return &s;
    return nullptr;
}

const Shader* Shader::Default() {
    // Looked up once. It relies on the table holding an entry named "Standard"; renaming that
    // would make the default null.
    static const Shader* standard = Find("Standard");
    return standard;
}

// In table order, as copies the caller may change.
std::vector<std::string> Shader::Names() {
    std::vector<std::string> names;
    for (const Shader& s : Table()) names.push_back(s.name());
    return names;
}

}  // namespace qf
