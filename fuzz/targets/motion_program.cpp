// A motion program's text read into a target's program. What is read writes back to a text that
// reads again to the same program (the writer's text is a fixed point), and keeps to the limits.
#include "game/stage/StageLimits.h"
#include "game/targets/TargetAnimation.h"
#include "game/targets/TargetAnimationText.h"
#include "support/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qf;
    fuzz::Init();
    TargetAnimation program;
    TargetAnimationText::Effects effects;
    std::string error;
    if (!TargetAnimationText::Read(fuzz::Text(data, size), program, effects, error)) {
        if (error.empty()) fuzz::Fail("a refused program without a reason");
        return 0;
    }
    if (program.AnimationNumber > StageLimits::kMaxSteps) fuzz::Fail("more steps than the limit");
    const std::string written = TargetAnimationText::Write(program);
    TargetAnimation again;
    if (!TargetAnimationText::Read(written, again, effects, error)) fuzz::Fail("the writer's text does not read back");
    if (TargetAnimationText::Write(again) != written) fuzz::Fail("the writer's text reads back to another program");
    return 0;
}
