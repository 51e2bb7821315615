/*
 * Keeps one failure reason for the whole process. Whether a reason is set decides both failed()
 * and the exit code, so even an empty reason counts as a failure.
 */
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include <optional>

namespace qf {
namespace {
std::optional<std::string>& Failure() {
    static std::optional<std::string> failure;
    return failure;
}
}  // namespace

void Application::Fail(const std::string& reason) {
    Log::Error("the game cannot go on: " + reason);
    if (!Failure()) Failure() = reason;
}

bool Application::failed() { return Failure().has_value(); }

// After a failure the reference points into the stored reason and is good only until Reset.
const std::string& Application::failure() {
    static const std::string none;
    return Failure() ? *Failure() : none;
}

int Application::exitCode() { return failed() ? kFailedExitCode : 0; }

void Application::Reset() { Failure().reset(); }

}  // namespace qf
