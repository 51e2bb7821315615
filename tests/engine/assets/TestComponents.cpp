/*
 * Holds the one event list the tests share and registers both component types.
 */
#include "TestComponents.h"
#include "engine/core/ComponentRegistry.h"

namespace qf::test {

std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

QF_REGISTER_COMPONENT(Probe);
QF_REGISTER_COMPONENT(TestRect);

}  // namespace qf::test
