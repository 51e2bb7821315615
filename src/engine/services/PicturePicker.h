#pragma once
// The picture picker: the phone's gallery, or on a desktop the system's file chooser, asked for one
// picture; on a desktop a picture file dropped on the window counts as picked too. It answers with
// the path of a file, never with the picture: reading it is the caller's job, with the caution any
// outside file deserves.
//
//   PicturePicker::Current().Open({"选择图片", "image/png"});     // the chooser shows
//   ... every frame:
//   if (auto picked = PicturePicker::Current().Poll()) Load(picked->path);
//
// The process-wide back end is PicturePicker::Current(): the desktop build installs
// PicturePickerDesktop, headless runs and tests a PicturePickerFake that a test or the driver
// steers.
#include <memory>
#include <optional>
#include <string>

namespace qf {

struct PictureRequest {
    std::string title;     // shown on the chooser
    std::string mimeType;  // the kind of picture offered first ("image/png")
};

struct PickedPicture {
    std::string path;
    bool dropped = false;  // dropped on the window rather than chosen in the chooser
};

class PicturePicker {
public:
    virtual ~PicturePicker() = default;

    // Shows the chooser; its answer comes later through Poll. False, with an error line, when no
    // chooser can show (none installed, or one is showing already).
    virtual bool Open(const PictureRequest& request) = 0;
    // Whether a chooser is showing.
    virtual bool isOpen() const = 0;
    // The picture chosen since the last call, or dropped on the window this frame; nothing when
    // there is none (also when the chooser was closed without a choice).
    virtual std::optional<PickedPicture> Poll() = 0;

    // Never null: until a back end is installed, a fake that answers nothing stands in.
    static PicturePicker& Current();
    static void SetCurrent(std::unique_ptr<PicturePicker> picker);
};

}  // namespace qf
