/*
 * Keeps the process-wide picker in one function-local slot; Current fills it with a fake whenever
 * it is empty, also after SetCurrent was given null.
 */
#include "engine/services/PicturePicker.h"
#include "engine/services/PicturePickerFake.h"

namespace qf {
namespace {
std::unique_ptr<PicturePicker>& Slot() {
    static std::unique_ptr<PicturePicker> current;
    return current;
}
}  // namespace

PicturePicker& PicturePicker::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<PicturePickerFake>();
    return *slot;
}

void PicturePicker::SetCurrent(std::unique_ptr<PicturePicker> picker) { Slot() = std::move(picker); }

}  // namespace qf
