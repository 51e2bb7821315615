#pragma once
// How a run ends when the game cannot go on (its scene did not load): the game reports the failure
// here and shows its error screen. A headless run then stops after the frame with exit code
// kFailedExitCode; a window stays open on the error screen until the player closes it, and a
// driver keeps answering until its input ends; the program's exit code is kFailedExitCode either way.
#include <string>

namespace qf {

class Application {
public:
    static constexpr int kFailedExitCode = 1;

    // Logs `reason` as an error; the first failure of the run is the one kept.
    static void Fail(const std::string& reason);
    static bool failed();
    static const std::string& failure();
    // 0, or kFailedExitCode after Fail.
    static int exitCode();
    // Forgets a failure (tests).
    static void Reset();
};

}  // namespace qf
