#pragma once
// The driver's commands that need the renderer (see docs/driver.md):
//   {"cmd":"screenshot","file":"shot.png"}   draws the current frame and writes it as a PNG
//   "find" answers gain "screen": [x, y, depth], the object's point on the screen through
//   Camera::main() (pixels from the bottom-left, camera-space depth), left out while no camera
//   draws the world; for a widget of a canvas, the centre of its screen rect at depth 0.
#include <string>

namespace qf {

class DriverRenderCommands {
public:
    // Draws the active scene as it stands (without advancing it; also while the window is hidden)
    // and writes the picture to `path`. False with an error text in a headless run or when the
    // file cannot be written.
    static bool CaptureFrame(const std::string& path, std::string& error);
};

}  // namespace qf
