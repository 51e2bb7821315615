#pragma once
#include <cstdint>

namespace qf {

// The currency of an item's price. Records carry Coin or Diamond; Owned is the equipment panel's
// third tab.
enum class EquipmentCostType : int32_t {
    Coin = 1,
    Diamond = 2,
    Owned = 3,
};

}  // namespace qf
