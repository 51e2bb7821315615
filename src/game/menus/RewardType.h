#pragma once
// What a reward panel shows and pays; each kind has its icon list on the UI root (by icon level).
#include <cstdint>

namespace qf {

enum class RewardType : int32_t {
    Diamond = 0,
    Golden = 1,  // coins
    Hp = 2,      // energy
    Arrow = 3,
    Time = 4,
    Equip = 5,  // an equipment record, shown as its 3D model
};

}  // namespace qf
