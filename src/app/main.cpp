// The quiverfall program: parses the options, opens the window when it can, starts the engine,
// runs the chosen mode.
#include "AppStartup.h"
#include "AutoplayMode.h"
#include "HeadlessMode.h"
#include "StopSignal.h"
#include "WindowMode.h"
#include "CommandLine.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include <SDL.h>
#include <iostream>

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
    qf::StopSignal::Install();
    if (!options.headless && !qf::OpenGameWindow(options)) options.headless = true;
    if (options.headless && !options.screenshot.empty()) {
        qf::Log::Error("--screenshot needs a window: a headless run draws nothing");
        return 1;
    }
    // The built-in player keeps away from the player's own profile unless told where to play.
    const std::string throwaway = options.autoplay && options.dataDir.empty() ? qf::MakeThrowawayDirectory() : "";
    if (!throwaway.empty()) options.dataDir = throwaway;
    int code = 1;
    if (qf::StartEngine(options))
        code = options.autoplay ? qf::RunAutoplay(options)
             : options.headless ? qf::RunHeadless(options)
                                : qf::RunWindowed(options);
    qf::StopEngine();
    qf::RemoveThrowawayDirectory(throwaway);
    qf::Window::Close();
    SDL_Quit();  // SDL itself, after its subsystems
    return code;
}
