// A stage file's text: its lines, and the first one read as a stage line with the coin list of the
// authored stages. A line that is read must hold numbers the game can use.
#include "game/stage/StageLimits.h"
#include "game/stage/StageLine.h"
#include "support/FuzzWorld.h"
#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qf;
    fuzz::Init();
    static const std::vector<Vector3> coins(15, Vector3(10, 20, 30));
    const std::string_view text = fuzz::Text(data, size);
    (void)LinesOf(text);
    std::string error, warning;
    const auto stage = ParseStageLine(FirstLineOf(text), coins, error, warning);
    if (stage && !(std::fabs(stage->WindForce) <= StageLimits::kMaxWindForce)) fuzz::Fail("a wind beyond the limit was read");
    if (!stage && error.empty()) fuzz::Fail("a refused line without a reason");
    return 0;
}
