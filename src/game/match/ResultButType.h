#pragma once
// The last result button pressed. The match controller reads it to decide what follows a result
// (a bow gift, an unlock notice, the next stage's details), and so does the bow gift panel.
#include <cstdint>

namespace qf {

enum class ResultButType : int32_t {
    Null = 0,  // every result button press starts here; stays for the failed screen's Menu
    Menu = 1,  // Menu on the success screen
    Next = 2,  // Next on the success screen
};

}  // namespace qf
