#pragma once
// A picture picker that shows nothing: it records every request and answers what a test or the
// driver tells it to, for tests and headless runs.
//
//   fake.Answer("/tmp/me.png");     // the chooser showing picks this file (or the next one to open)
//   fake.Answer(std::nullopt);      // ... is closed without a choice
//   fake.Drop("/tmp/me.png");       // a file dropped on the window, reported by the next Poll
#include "engine/services/PicturePicker.h"
#include <vector>

namespace qf {

class PicturePickerFake : public PicturePicker {
public:
    bool Open(const PictureRequest& request) override;
    bool isOpen() const override { return open_; }
    std::optional<PickedPicture> Poll() override;

    // Answers the chooser that shows; when none shows, the next one to open is answered at once.
    void Answer(std::optional<std::string> path);
    void Drop(std::string path);

    const std::vector<PictureRequest>& requests() const { return requests_; }
    // Whether an answer waits for the next chooser to open.
    bool hasQueuedAnswer() const { return queued_.has_value(); }

private:
    bool open_ = false;
    std::vector<PictureRequest> requests_;
    std::optional<std::optional<std::string>> queued_;
    std::vector<PickedPicture> ready_;
};

}  // namespace qf
