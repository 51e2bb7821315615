/*
 * Imitates a chooser with an open flag and a list of finished picks. Answers and drops join the
 * same list, so Poll returns them in order of arrival, one per call.
 */
#include "engine/services/PicturePickerFake.h"
#include "engine/core/Log.h"

namespace qf {

bool PicturePickerFake::Open(const PictureRequest& request) {
    if (open_) {
        Log::Error("picture picker: a chooser is showing already");
        return false;
    }
    requests_.push_back(request);
    open_ = true;
    // The outer optional says an answer waits; an empty inner one means closing without a choice.
    if (queued_) {
        std::optional<std::string> answer = std::move(*queued_);
        queued_.reset();
        Answer(std::move(answer));
    }
    return true;
}

std::optional<PickedPicture> PicturePickerFake::Poll() {
    if (ready_.empty()) return std::nullopt;
    PickedPicture picked = std::move(ready_.front());
    ready_.erase(ready_.begin());
    return picked;
}

void PicturePickerFake::Answer(std::optional<std::string> path) {
    if (!open_) {
        // A second early answer replaces the first.
        queued_ = std::move(path);
        return;
    }
    open_ = false;
    if (path) ready_.push_back({std::move(*path), false});
}

void PicturePickerFake::Drop(std::string path) { ready_.push_back({std::move(path), true}); }

}  // namespace qf
