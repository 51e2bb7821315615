#include "DriverFixture.h"
#include "engine/assets/ComponentRegistry.h"

namespace qf::test {
QF_REGISTER_COMPONENT(Dial);
}  // namespace qf::test
