#pragma once
// The steps of the first-stage lesson (UITutorialPanel), in the order the player meets them.
#include <cstdint>

namespace qf {

enum class TutorialState : int32_t {
    初始 = 1,       // initial: waits for the match's start signal (the rig switched on)
    准备点击 = 2,   // ready to press: the press hint shows
    瞄准 = 3,       // aiming: waits for the arrow's flight to end
    显示风量1 = 4,  // shows wind strength 1.5; a tap goes on
    第一箭 = 5,     // first arrow: the first hit is due
    显示风量2 = 6,  // shows wind strength 3.0; a tap goes on
    第二箭 = 7,     // second arrow: the second hit is due
    通过 = 8,       // passed: a tap ends the lesson
};

}  // namespace qf
