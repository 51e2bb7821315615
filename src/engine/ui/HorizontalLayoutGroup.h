#pragma once
// The children in a row, left to right (see StackLayoutGroup).
#include "engine/ui/StackLayoutGroup.h"

namespace qf {

class HorizontalLayoutGroup : public StackLayoutGroup {
    QF_COMPONENT(HorizontalLayoutGroup)
public:
    HorizontalLayoutGroup() : StackLayoutGroup(0) {}
};

}  // namespace qf
