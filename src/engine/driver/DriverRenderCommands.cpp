/*
 * Draws the active scene into a picture file on request and gives found objects their place on the
 * screen. The screenshot handler checks the command and leaves the drawing to CaptureFrame, which
 * other code can call directly. A static initialiser at the end connects both parts to
 * DriverCommands, so the driver needs no knowledge of the renderer.
 */
#include "engine/driver/DriverRenderCommands.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/driver/Driver.h"
#include "engine/driver/DriverCommands.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace qf {

bool DriverRenderCommands::CaptureFrame(const std::string& path, std::string& error) {
    // Refused before the renderer's state is touched.
    if (Renderer::IsHeadless()) {
        error = "screenshots need a window; this run draws nothing (headless)";
        return false;
    }
    // A hidden window skips its draws; an explicit request draws anyway.
    const bool suspended = Renderer::isSuspended();
    // Must come before RenderFrame, or a suspended renderer would skip the draws. The earlier
    // state is put back after the screenshot, before its result is looked at, so a failed write
    // restores it too.
    Renderer::SetSuspended(false);
    Renderer::RenderFrame(SceneManager::GetActiveScene());
    const bool written = Renderer::Screenshot(path);
    Renderer::SetSuspended(suspended);
    if (!written) error = "the screenshot cannot be written to '" + path + "'";
    return written;
}

namespace {

Json ScreenshotCommand(const Json& command, Driver&) {
    auto file = command.find("file");
    if (file == command.end() || !file->is_string() || file->get<std::string>().empty())
        return DriverReply::Error("give the picture's \"file\" (a path ending in .png)");
    const std::string path = file->get<std::string>();
    std::string error;
    if (!DriverRenderCommands::CaptureFrame(path, error)) return DriverReply::Error(error);
    return DriverReply::Ok({{"file", path}, {"width", Screen::width()}, {"height", Screen::height()}});
}

// A RectTransform outside a canvas is treated like a world object and goes through the camera.
// Without a main camera the answer simply gets no "screen" field.
void DescribeScreenPoint(GameObject& object, Json& answer) {
    // Widgets of a canvas sit on the screen itself: their rect's centre, at depth 0.
    if (const auto* rect = dynamic_cast<const RectTransform*>(object.transform());
        rect && object.GetComponentInParent<Canvas>()) {
        const Vector2 c = rect->GetScreenRect().center();
        answer["screen"] = {c.x, c.y, 0.0f};
        return;
    }
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Vector3 p = camera->WorldToScreenPoint(object.transform()->position());
    answer["screen"] = {p.x, p.y, p.z};
}

// The value means nothing; initialising it runs the lambda once at static initialisation.
const bool registered = [] {
    DriverCommands::Register("screenshot", ScreenshotCommand);
    DriverCommands::AddObjectDescriber("screen", DescribeScreenPoint);
    return true;
}();

}  // namespace
}  // namespace qf
