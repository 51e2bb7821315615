#pragma once
// Kinds of supply the in-match offer sells.
#include <cstdint>

namespace qf {

enum class ShopType : int32_t {
    箭 = 5,    // three more arrows
    时间 = 6,  // fifteen more seconds
};

}  // namespace qf
