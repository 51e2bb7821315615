/*
 * Pictures from either source end up in one tightly packed RGBA buffer, so the colour check works
 * alike on a drawn frame and on an image file. A source that cannot be read gives a picture of
 * size 0 by 0.
 */
#include "support/Picture.h"
#include "engine/render/Renderer.h"
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace qf::test {

Picture Picture::FromFrame() {
    Picture p;
    if (!Renderer::ReadPixels(p.rgba, p.w, p.h)) return {};
    return p;
}

Picture Picture::Load(const std::string& file) {
    Picture p;
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) return p;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) return p;
    p.w = c->w;
    p.h = c->h;
    p.rgba.resize(size_t(p.w) * p.h * 4);
    // Rows are copied one at a time because SDL may pad them: c->pitch can be larger than w * 4.
    for (int y = 0; y < p.h; ++y)
        std::memcpy(&p.rgba[size_t(y) * p.w * 4], static_cast<const uint8_t*>(c->pixels) + size_t(y) * c->pitch,
                    size_t(p.w) * 4);
    SDL_FreeSurface(c);
    return p;
}

float Picture::Share(const Rect& area, int r, int g, int b, int tolerance) const {
    int hits = 0, all = 0;
    // The edges are cut to whole pixels and clamped to the picture: x from 10.6 to 20.4 covers
    // columns 10 to 19.
    for (int y = std::max(0, int(area.y)); y < std::min(h, int(area.yMax())); ++y)
        for (int x = std::max(0, int(area.x)); x < std::min(w, int(area.xMax())); ++x) {
            const uint8_t* c = At(x, y);
            ++all;
            if (std::abs(c[0] - r) <= tolerance && std::abs(c[1] - g) <= tolerance && std::abs(c[2] - b) <= tolerance)
                ++hits;
        }
    return all ? float(hits) / float(all) : 0.0f;
}

}  // namespace qf::test
