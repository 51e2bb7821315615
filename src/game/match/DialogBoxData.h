#pragma once
// What a message box shows and whom it answers: 1 for button A, 2 for button B or the close
// button, 0 for anything else.
#include <functional>
#include <string>

namespace qf {

struct DialogBoxData {
    std::string title_text;
    std::string btnA_text;  // empty: button A shows no label
    std::string btnB_text;  // empty: a single centred button A
    std::function<void(int)> DiologBoxChoose;
};

}  // namespace qf
