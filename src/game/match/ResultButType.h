#pragma once
// The last result button pressed on the PVE result screens.
#include <cstdint>

namespace qf {

enum class ResultButType : int32_t {
    Null = 0,  // every result button press first; stays for the failed screen's Menu
    Menu = 1,  // Menu on the success screen
    Next = 2,  // Next on the success screen
};

}  // namespace qf
