#pragma once
// A PNG file read back for checks: pixels top row first, RGBA, looked up from the bottom-left
// like screen points.
#include <SDL.h>
#include <SDL_image.h>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace qf::test {

struct Picture {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;

    static Picture Load(const std::string& file) {
        Picture p;
        SDL_Surface* s = IMG_Load(file.c_str());
        if (!s) return p;
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!c) return p;
        p.w = c->w;
        p.h = c->h;
        p.rgba.resize(size_t(p.w) * p.h * 4);
        for (int y = 0; y < p.h; ++y)
            std::memcpy(&p.rgba[size_t(y) * p.w * 4], static_cast<const uint8_t*>(c->pixels) + size_t(y) * c->pitch,
                        size_t(p.w) * 4);
        SDL_FreeSurface(c);
        return p;
    }
    bool empty() const { return rgba.empty(); }
    const uint8_t* At(int x, int yFromBottom) const { return &rgba[(size_t(h - 1 - yFromBottom) * w + x) * 4]; }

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
