#pragma once
// What every run of the program does before its first frame and after its last, whatever the
// mode: data directory, log file, random seed, screen size, preference store, start scene.
#include "CommandLine.h"

namespace qf {

// False (with an error line) when the game cannot start, e.g. the start scene is missing.
bool StartEngine(const LaunchOptions& options);
void StopEngine();

}  // namespace qf
