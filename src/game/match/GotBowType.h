#pragma once
// Why the bow gift panel opens; each value is also the equipment ID of the bow concerned.
#include <cstdint>

namespace qf {

enum class GotBowType : int32_t {
    GotBow2 = 2,      // the first-login gift: bow 2
    GotBow3 = 3,      // bow 3, granted by the first win of mission 5
    TimeBow11 = 110,  // the 1800-second trial of bow 110
};

}  // namespace qf
