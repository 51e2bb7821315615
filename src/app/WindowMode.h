#pragma once
// Runs the game in its window: real frame time, vsync, held to the target frame rate, the sound
// device open, until the window is closed (or SIGINT / SIGTERM). With --frames it runs that many
// frames of --dt each as fast as they draw (and writes --screenshot of the last one); with
// --driver the driver's commands run the frames, drawn in the window.
#include "CommandLine.h"

namespace qf {

// Opens the window for a run without --headless, of the --size asked for (fitted to the display)
// or of the default size. False when there is no display or the window cannot be made; the caller
// then runs headless.
bool OpenGameWindow(const LaunchOptions& options);
// The process's exit code. The window stays open (the caller closes it after the engine stops).
int RunWindowed(const LaunchOptions& options);

}  // namespace qf
