#pragma once
// The children in a column, top to bottom (see StackLayoutGroup).
#include "engine/ui/StackLayoutGroup.h"

namespace qf {

class VerticalLayoutGroup : public StackLayoutGroup {
    QF_COMPONENT(VerticalLayoutGroup)
public:
    VerticalLayoutGroup() : StackLayoutGroup(1) {}
};

}  // namespace qf
