#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/assets/ComponentRegistry.h"

namespace qf {
QF_REGISTER_COMPONENT(VerticalLayoutGroup);
}  // namespace qf
