/*
 * Keeps a shader together with colours and numbers looked up by property name, and loads such
 * materials from JSON. A few well-used names lead to fixed fields and the others to keyed
 * containers, so SetColor, GetColor and HasProperty must agree on which names are special. Reflect
 * serves both reading and writing, and the loader relies on it to report bad input.
 */
#include "engine/render/Material.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/NullFieldContext.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace qf {

Material::Material(std::string_view shaderName) { SetShader(shaderName); }

std::shared_ptr<Material> Material::Create(std::string_view shaderName, const Color& color) {
    auto m = std::make_shared<Material>(shaderName);
    m->color = color;
    return m;
}

// Copies all properties, so later changes to the clone's colours and floats leave the source
// alone; just the name differs.
std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(*this);
    m->SetName(name() + " (Instance)");
    return m;
}

// An unknown name is logged and leaves the current shader in place.
bool Material::SetShader(std::string_view name) {
    const Shader* s = Shader::Find(name);
    if (!s) {
        Log::Error("material '" + this->name() + "': no shader named '" + std::string(name) + "'");
        return false;
    }
    shader_ = s;
    return true;
}

namespace {
// These names share one field: a colour set as "_Tint" is also what "_SkyTint" returns.
bool IsTintName(std::string_view n) { return n == "_TintColor" || n == "_Tint" || n == "_SkyTint"; }
}  // namespace

void Material::SetColor(std::string_view name, const Color& value) {
    if (name == "_Color") color = value;
    else if (IsTintName(name)) tintColor = value;
    else colors_.insert_or_assign(std::string(name), value);
}

Color Material::GetColor(std::string_view name, const Color& fallback) const {
    if (name == "_Color") return color;
    if (IsTintName(name)) return tintColor;
    auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
}

void Material::SetFloat(std::string_view name, float value) { floats_.insert_or_assign(std::string(name), value); }

float Material::GetFloat(std::string_view name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

bool Material::HasProperty(std::string_view name) const {
    // The fixed names count as present even if nobody has set them.
    return name == "_Color" || IsTintName(name) || colors_.count(name) || floats_.count(name);
}

void Material::Reflect(FieldVisitor& v) {
    // Needs a shader already set, even when reading, because its name is the starting value of the
    // field.
    std::string shaderName = shader_->name();
    v.Field("shader", shaderName);
    // An unknown shader name is recorded as an error and shader_ keeps its old value; LoadMaterial
    // then refuses the file.
    if (v.isReading() && v.wasRead("shader") && !Shader::Find(shaderName))
        v.AddError("shader", "no shader named '" + shaderName + "'");
    else if (v.isReading() && v.wasRead("shader"))
        shader_ = Shader::Find(shaderName);
    v.Field("color", color);
    v.Field("tintColor", tintColor);
    v.Field("texture", mainTexture);
    v.Field("textureScale", mainTextureScale);
    v.Field("textureOffset", mainTextureOffset);
    v.Field("renderQueue", renderQueue);
    // Works on copies, so the members change only on reading, and only for a field that was
    // present. A "floats" object that was read replaces the whole set: names it leaves out are
    // dropped, not merged.
    std::map<std::string, Color> colors(colors_.begin(), colors_.end());
    std::map<std::string, float> floats(floats_.begin(), floats_.end());
    v.Field("colors", colors);
    v.Field("floats", floats);
    if (v.isReading()) {
        if (v.wasRead("colors")) colors_ = {colors.begin(), colors.end()};
        if (v.wasRead("floats")) floats_ = {floats.begin(), floats.end()};
    }
}

namespace {

std::shared_ptr<Asset> LoadMaterial(const std::string& name, const std::string& file, std::string& error) {
    Json json;
    if (!JsonFile::Read(file, json, error)) return nullptr;
    if (!json.is_object()) {
        error = file + ": not a JSON object";
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    m->SetName(name);
    NullFieldContext ctx;
    FieldVisitor r = FieldVisitor::Reader(json, ctx, file);
    m->Reflect(r);
    r.FinishRead();
    if (!r.ok()) {
        // Only the first error reaches the caller, and the partly filled material is discarded.
        error = r.errors().front();
        return nullptr;
    }
    return m;
}

// Registers the loader while static objects are initialised; the value itself carries no
// information.
const bool registered = [] {
    Resources::RegisterType<Material>("materials", {".json"}, LoadMaterial);
    return true;
}();

}  // namespace

}  // namespace qf
