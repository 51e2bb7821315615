#pragma once
// The platform services behind the game: analytics (a JSON-lines file in the data directory),
// local notifications (the desktop scheduler in a window, a recording fake headless) and rewarded
// videos (the desktop's simulated sponsored break in a window, a fake the driver steers headless;
// both read assets/data/ads.json). Notifications that come due are shown about once a second.
#include "CommandLine.h"

namespace qf {

void InstallPlatformServices(const LaunchOptions& options);
void RemovePlatformServices();

}  // namespace qf
