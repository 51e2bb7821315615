#pragma once
// Runs the game without a window: under the driver (frames advance on its "step"), for a fixed
// number of frames, or paced to real time until interrupted.
#include "CommandLine.h"

namespace qf {

// The process's exit code.
int RunHeadless(const LaunchOptions& options);

}  // namespace qf
