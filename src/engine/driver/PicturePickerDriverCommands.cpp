// The driver's "picker" command: reads the picture picker's fake and steers it, so a script can
// choose a file in the chooser the game opened, close it without a choice, or drop a file on the
// window.
#include "engine/driver/Driver.h"
#include "engine/driver/DriverCommands.h"
#include "engine/services/PicturePickerFake.h"

namespace qf {
namespace {

// {"cmd":"picker"} reads; "answer": "PATH" picks that file in the chooser showing (or in the next
// one to open); "cancel": true closes it without a choice; "drop": "PATH" drops a file.
Json Picker(const Json& command, Driver&) {
    auto* fake = dynamic_cast<PicturePickerFake*>(&PicturePicker::Current());
    if (!fake) return DriverReply::Error("the picture picker of this run cannot be steered (no fake)");
    auto text = [&](const char* key, std::string& out, std::string& error) {
        auto it = command.find(key);
        if (it == command.end()) return false;
        if (!it->is_string()) error = std::string("\"") + key + "\" is a file path";
        else out = it->get<std::string>();
        return true;
    };
    std::string answer, drop, error;
    const bool answering = text("answer", answer, error);
    const bool dropping = text("drop", drop, error);
    if (!error.empty()) return DriverReply::Error(error);
    bool cancelling = false;
    if (auto c = command.find("cancel"); c != command.end()) {
        if (!c->is_boolean()) return DriverReply::Error("\"cancel\" must be true or false");
        cancelling = c->get<bool>();
    }
    if (answering && cancelling) return DriverReply::Error("\"answer\" and \"cancel\" do not go together");
    if (answering) fake->Answer(answer);
    if (cancelling) fake->Answer(std::nullopt);
    if (dropping) fake->Drop(drop);

    Json requests = Json::array();
    for (const PictureRequest& r : fake->requests()) requests.push_back({{"title", r.title}, {"mimeType", r.mimeType}});
    return DriverReply::Ok({{"open", fake->isOpen()}, {"queued", fake->hasQueuedAnswer()}, {"requests", requests}});
}

}  // namespace

QF_DRIVER_COMMAND("picker", Picker);

}  // namespace qf
