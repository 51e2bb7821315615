#pragma once
// --autoplay: the built-in player plays the authored stages, one line per shot and per result on
// stdout, then the run ends. --frames N stops it after N frames (exit code 1: not every stage was
// played); --screenshot F writes the run's last frame (in a window).
#include "CommandLine.h"
#include <string>

namespace qf {

// The process's exit code: 0 when every stage was played to its result.
int RunAutoplay(const LaunchOptions& options);

// A fresh data directory for a run that must not touch the player's own profile (autoplay without
// --data-dir); RemoveThrowawayDirectory deletes it after the run.
std::string MakeThrowawayDirectory();
void RemoveThrowawayDirectory(const std::string& path);

}  // namespace qf
