#pragma once
// A picture for widgets: an area of a texture, with optional 9-slice borders. Sprites are assets
// named after their PNG file under assets/sprites; borders and pivot come from a sidecar JSON file
// of the same name ({"border": [left, bottom, right, top], "pivot": [x, y]}). A picture that cannot
// be read becomes a magenta placeholder and an error line.
#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include <memory>
#include <string>

namespace qf {

class Texture;

class Sprite : public Asset {
public:
    std::shared_ptr<Texture> texture;
    Rect rect;                       // pixels of the texture, origin at its lower-left corner
    Vector4 border{0, 0, 0, 0};      // 9-slice borders in pixels: left, bottom, right, top
    Vector2 pivot{0.5f, 0.5f};       // normalized within rect
    float pixelsPerUnit = 100.0f;    // 100 makes one pixel one reference unit
    bool isPlaceholder = false;

    // A sprite over `area` of the texture (pixels, origin lower-left).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& area,
                                          const Vector2& pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          const Vector4& border = {0, 0, 0, 0});
    // Loads a PNG (and its sidecar JSON) from a file; a placeholder and an error line on failure.
    static std::shared_ptr<Sprite> LoadFile(const std::string& path);
    // The sprite named `name` from assets/sprites (nullptr and an error line when there is none).
    static std::shared_ptr<Sprite> Find(const std::string& name);
    static std::shared_ptr<Sprite> Placeholder();

    // Size in reference units.
    Vector2 size() const { return rect.size() * (100.0f / pixelsPerUnit); }
    // Texture coordinate (draw-list convention, (0,0) at the picture's top-left) of a normalized
    // point of the sprite's rect (y up).
    Vector2 UV(const Vector2& normalized) const;
};

}  // namespace qf
