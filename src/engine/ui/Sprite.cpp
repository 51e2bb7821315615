/*
 * Builds sprites from picture files, either by name through Resources or straight from a path.
 * Both routes get a texture, cover its full area with a sprite and then let the sidecar file
 * override the defaults. Problems are logged here, and a picture that fails to load yields a
 * placeholder sprite, so callers of those two routes still have something to draw.
 */
#include "engine/ui/Sprite.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/NullFieldContext.h"
#include "engine/assets/Resources.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLoader.h"
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace qf {
namespace {
// Reads the optional sidecar file next to a picture.
void ReadSidecar(const std::string& picture, Sprite& sprite) {
    std::filesystem::path side(picture);
    side.replace_extension(".json");
    // With an error code the check does not throw; a path that cannot be examined counts as having
    // no sidecar.
    std::error_code ec;
    if (!std::filesystem::exists(side, ec)) return;
    Json j;
    std::string error;
    if (!JsonFile::Read(side.string(), j, error)) {
        Log::Error("sprite settings " + error + "; ignored");
        return;
    }
    if (!j.is_object()) {
        Log::Error("sprite settings " + side.string() + ": not a JSON object; ignored");
        return;
    }
    // Each setting is read on its own, so an error in one is logged and the others still apply.
    NullFieldContext ctx;
    std::string err;
    if (auto it = j.find("border"); it != j.end() && !FieldCodec<Vector4>::Read(*it, sprite.border, ctx, err))
        Log::Error("sprite settings " + side.string() + "/border: " + err);
    if (auto it = j.find("pivot"); it != j.end() && !FieldCodec<Vector2>::Read(*it, sprite.pivot, ctx, err))
        Log::Error("sprite settings " + side.string() + "/pivot: " + err);
    if (auto it = j.find("pixelsPerUnit"); it != j.end()) {
        // Read into a copy first, so a wrong type, zero or a negative number leaves the sprite's
        // value as it was.
        float ppu = sprite.pixelsPerUnit;
        if (!FieldCodec<float>::Read(*it, ppu, ctx, err) || ppu <= 0)
            Log::Error("sprite settings " + side.string() + "/pixelsPerUnit: expected a positive number");
        else
            sprite.pixelsPerUnit = ppu;
    }
    // The filter belongs to the texture, not the sprite, so it affects everything drawn with that
    // texture. "point" turns linear filtering off and any other string turns it on; a value that
    // is not a string is ignored.
    if (auto it = j.find("filter"); it != j.end() && it->is_string()) sprite.texture->filterLinear = *it != "point";
}

// Sprites share their picture with the texture of the same name (a SpriteRenderer may draw it too).
std::shared_ptr<Sprite> LoadNamed(const std::string& name, const std::string& file) {
    std::string error;
    // The cast gives null both when loading failed and when the asset is not a Texture, so one
    // test covers both.
    auto texture = std::dynamic_pointer_cast<Texture>(Resources::Load(std::type_index(typeid(Texture)), name, error));
    if (!texture) {
        Log::Error("sprite '" + name + "': " + error + "; showing a placeholder");
        return Sprite::Placeholder();
    }
    // The texture loader has said what was wrong with the picture.
    if (texture->isPlaceholder) return Sprite::Placeholder();
    auto s = Sprite::Create(texture, Rect(0, 0, float(texture->width()), float(texture->height())));
    ReadSidecar(file, *s);
    return s;
}

// Initializing this constant registers the loader during static initialization; its value is not
// needed. The loader leaves its error string unused because LoadNamed logs failures itself.
[[maybe_unused]] const bool kRegistered = [] {
    Resources::RegisterType<Sprite>("sprites", {".png", ".jpg", ".jpeg"},
                                    [](const std::string& name, const std::string& file, std::string&) {
                                        return std::static_pointer_cast<Asset>(LoadNamed(name, file));
                                    });
    return true;
}();
}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect& area, const Vector2& pivot,
                                       float pixelsPerUnit, const Vector4& border) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = area;
    s->pivot = pivot;
    // size() divides by this value, so zero or a negative number is replaced with 100.
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    s->border = border;
    return s;
}

std::shared_ptr<Sprite> Sprite::Placeholder() {
    std::shared_ptr<Texture> t = TextureLoader::Placeholder();
    auto s = Create(t, Rect(0, 0, float(t->width()), float(t->height())));
    s->isPlaceholder = true;
    return s;
}

// Goes around the Resources lookup, so each call makes a new Sprite object. The texture is named
// after the bare file name: "ui/coin.png" gives "coin".
std::shared_ptr<Sprite> Sprite::LoadFile(const std::string& path) {
    std::string error;
    std::shared_ptr<Texture> texture = TextureLoader::FromFile(path, error);
    if (!texture) {
        Log::Error("cannot read picture " + error + "; showing a placeholder");
        return Placeholder();
    }
    texture->SetName(std::filesystem::path(path).stem().string());
    auto s = Create(texture, Rect(0, 0, float(texture->width()), float(texture->height())));
    ReadSidecar(path, *s);
    return s;
}

std::shared_ptr<Sprite> Sprite::Find(const std::string& name) {
    std::string error;
    auto s = std::dynamic_pointer_cast<Sprite>(Resources::Load(std::type_index(typeid(Sprite)), name, error));
    if (!s) Log::Error("no sprite '" + name + "': " + error);
    return s;
}

// Maps the point into texture pixels, then flips y, as the rect counts from the bottom and texture
// coordinates from the top. For a 200x100 texture and a rect at (50, 20) sized 100x40, the point
// (0.5, 1) is pixel (100, 60), which gives (0.5, 0.4). Without a usable texture size the point is
// returned unchanged, which avoids dividing by zero.
Vector2 Sprite::UV(const Vector2& n) const {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return n;
    const float px = rect.x + n.x * rect.width;
    const float py = rect.y + n.y * rect.height;
    return {px / float(texture->width()), 1.0f - py / float(texture->height())};
}

}  // namespace qf
