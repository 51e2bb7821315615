#pragma once
// What the UI hands the renderer each frame: textured, coloured triangles in screen pixels
// (origin bottom-left), grouped into commands that share a texture and a clip rectangle.
// Commands are in draw order (earlier ones underneath).
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include <cstdint>
#include <vector>

namespace qf {

class Texture;

struct UIVertex {
    Vector2 position;  // screen pixels, origin bottom-left
    Vector2 uv;        // texture coordinates, (0,0) at the picture's top-left
    Color color;       // multiplied with the texture
};

struct UIDrawCommand {
    Texture* texture = nullptr;  // nullptr: plain colour
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clip = false;
    Vector4 clipRect{0, 0, 0, 0};  // x, y, width, height in screen pixels
};

struct UIDrawList {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UIDrawCommand> commands;
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

}  // namespace qf

namespace qf {
class Scene;
// The UI module installs a builder; the renderer calls it once per frame after the cameras have
// drawn and draws what it produced. Headless runs may call it too (layout checks, benchmarks).
using UIDrawListBuilder = void (*)(Scene& scene, UIDrawList& out);
inline UIDrawListBuilder g_uiDrawListBuilder = nullptr;
}  // namespace qf
