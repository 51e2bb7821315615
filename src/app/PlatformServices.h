#pragma once
// The platform services behind the game: analytics (a JSON-lines file in the data directory),
// local notifications (the desktop scheduler in a window, a recording fake headless), rewarded
// videos (the desktop's simulated sponsored break in a window, a fake the driver steers headless;
// both read assets/data/ads.json), the picture picker (the system's file chooser and files dropped
// on the window in a window, a fake the driver steers headless) and the URL opener (the system's
// default handler in a window, a recording fake headless). Notifications that come due are shown
// about once a second.
#include "CommandLine.h"

namespace qf {

void InstallPlatformServices(const LaunchOptions& options);
void RemovePlatformServices();

}  // namespace qf
