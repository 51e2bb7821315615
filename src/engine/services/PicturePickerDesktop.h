#pragma once
// The desktop's picture picker: the system's file chooser (zenity) when one is installed, and any
// file dropped on the game's window. The chooser runs as a child process, started with an argument
// vector (no shell ever reads the request's texts), on a background worker, so the game keeps
// running while it shows; what it prints is the chosen path. Without a chooser, Open refuses with
// an error line and a dropped file is the only way in.
#include "engine/services/PicturePicker.h"
#include <memory>
#include <vector>

namespace qf {

class PicturePickerDesktop : public PicturePicker {
public:
    // `chooser`: the chooser program's path; empty looks "zenity" up on the PATH when a chooser
    // is first wanted.
    explicit PicturePickerDesktop(std::string chooser = "");

    bool Open(const PictureRequest& request) override;
    bool isOpen() const override;
    std::optional<PickedPicture> Poll() override;

    // The chooser's arguments for a request (without the program itself).
    static std::vector<std::string> ChooserArguments(const PictureRequest& request);
    // The first executable file `program` in the directories of $PATH; empty when there is none.
    static std::string FindOnPath(const std::string& program);

    // Chooser output longer than this is no path: it is refused.
    static constexpr size_t kMaxAnswerBytes = 16 * 1024;

private:
    struct State;
    std::string chooser_;
    bool chooserLookedUp_;
    std::shared_ptr<State> state_;
    long lastDropFrame_ = -1;
};

}  // namespace qf
