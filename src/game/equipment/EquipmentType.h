#pragma once
#include <cstdint>

namespace qf {

// The slot an item fills.
enum class EquipmentType : int32_t {
    弓 = 1,      // bow
    箭 = 2,      // arrow
    瞄准镜 = 3,  // scope
    手臂 = 4,    // arm
};

}  // namespace qf
