#pragma once
// A picture for checks: the frame the renderer drew last, or a PNG file read back. Pixels are RGBA,
// top row first, and are looked up from the bottom-left like screen points.
#include "engine/core/Rect.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qf::test {

struct Picture {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;

    // Empty when the renderer has no frame to give (headless, no window).
    static Picture FromFrame();
    // Empty when the file is missing or no picture.
    static Picture Load(const std::string& file);

    bool empty() const { return rgba.empty(); }
    const uint8_t* At(int x, int yFromBottom) const { return &rgba[(size_t(h - 1 - yFromBottom) * w + x) * 4]; }

    // The share of the pixels of a screen rectangle (origin bottom-left) whose colour is within
    // `tolerance` of (r, g, b) on every channel; 0 for a rectangle off the picture.
    float Share(const Rect& area, int r, int g, int b, int tolerance = 48) const;

    // Pixels for which `match(r, g, b)` holds, within the rows [y0, y1) counted from the top.
    template <class Match>
    int Count(Match match, int y0 = 0, int y1 = -1) const {
        if (y1 < 0) y1 = h;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* c = &rgba[(size_t(y) * w + x) * 4];
                if (match(c[0], c[1], c[2])) ++n;
            }
        return n;
    }
};

}  // namespace qf::test
