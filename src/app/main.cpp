// The quiverfall program: parses the options, starts the engine, runs the chosen mode.
#include "AppStartup.h"
#include "HeadlessMode.h"
#include "engine/platform/CommandLine.h"
#include <cstdlib>
#include <iostream>

namespace {

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

// Whether this run opens a window. The window mode (RunWindowed, next to RunHeadless) comes with
// the renderer; until then every run is headless.
bool UseWindow(qf::LaunchOptions& options) {
    if (options.headless) return false;
    if (!HasDisplay()) std::cerr << "quiverfall: no display found; running headless\n";
    else std::cerr << "quiverfall: this build has no window mode yet; running headless\n";
    options.headless = true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    qf::LaunchOptions options;
    std::string error;
    if (!qf::CommandLine::Parse(argc, argv, options, error)) {
        std::cerr << "quiverfall: " << error << "\n\n" << qf::CommandLine::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << qf::CommandLine::Usage();
        return 0;
    }
    UseWindow(options);
    if (!qf::StartEngine(options)) {
        qf::StopEngine();
        return 1;
    }
    const int code = qf::RunHeadless(options);
    qf::StopEngine();
    return code;
}
