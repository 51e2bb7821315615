#pragma once
// Draws a UI draw list over the window: alpha blended, no depth, clipped by scissor rectangles.
#include "engine/render/UIDrawList.h"
#include "engine/render/gl/GlDevice.h"

namespace qf::gl {

class GlUIRenderer {
public:
    explicit GlUIRenderer(GlDevice& device) : d_(device) {}
    void Draw(const UIDrawList& list, int screenWidth, int screenHeight);

private:
    GlDevice& d_;
    bool reportedBadList_ = false;  // one error line per run of broken frames
};

}  // namespace qf::gl
