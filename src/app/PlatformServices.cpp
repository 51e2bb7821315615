/*
 * Chooses the service implementations for a run, fakes when headless and desktop ones otherwise,
 * and sets each as the current one of its kind. A frame system polls notifications between
 * installing and removing. It shares two variables with those functions: a flag that says the
 * services are there and the real time gathered since the last poll.
 */
#include "PlatformServices.h"
#include "engine/core/Clock.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/Time.h"
#include "engine/services/AnalyticsJsonLines.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/NotificationsDesktop.h"
#include "engine/services/NotificationsFake.h"
#include "engine/services/PicturePickerDesktop.h"
#include "engine/services/PicturePickerFake.h"
#include "engine/services/RewardedVideoDesktop.h"
#include "engine/services/RewardedVideoFake.h"
#include "engine/services/RewardedVideoSettings.h"
#include "engine/services/UrlOpenerDesktop.h"
#include "engine/services/UrlOpenerFake.h"
#include <memory>

namespace qf {
namespace {

// True only while the services are in place; PollNotifications does nothing otherwise.
bool g_installed = false;
float g_sinceNotificationPoll = 0;

// Local notifications are polled on real time, whatever the game's time scale.
void PollNotifications(Scene&) {
    // The frame system is registered apart from installing and removing, so a frame may run while
    // there is no service to poll.
    if (!g_installed) return;
    g_sinceNotificationPoll += Time::unscaledDeltaTime();
    // The time beyond a second is dropped, not carried over: with frames of 0.4 s every third one
    // polls, at 1.2 s.
    if (g_sinceNotificationPoll < 1.0f) return;
    g_sinceNotificationPoll = 0;
    Notifications::Current().Poll(Clock::Now());
}

}  // namespace

QF_FRAME_SYSTEM(FramePhase::EarlyUpdate, 100, "notifications", PollNotifications);

void InstallPlatformServices(const LaunchOptions& options) {
    const std::string& data = DataDirectory::Path();
    Analytics::SetCurrent(std::make_unique<AnalyticsJsonLines>(data));
    const RewardedVideoSettings ads = RewardedVideoSettings::Load();
    if (options.headless) {
        Notifications::SetCurrent(std::make_unique<NotificationsFake>());
        RewardedVideo::SetCurrent(std::make_unique<RewardedVideoFake>(ads.videoAvailable));
        PicturePicker::SetCurrent(std::make_unique<PicturePickerFake>());
        UrlOpener::SetCurrent(std::make_unique<UrlOpenerFake>());
    } else {
        Notifications::SetCurrent(std::make_unique<NotificationsDesktop>(data));
        RewardedVideo::SetCurrent(std::make_unique<RewardedVideoDesktop>(ads));
        PicturePicker::SetCurrent(std::make_unique<PicturePickerDesktop>());
        UrlOpener::SetCurrent(std::make_unique<UrlOpenerDesktop>());
    }
    g_sinceNotificationPoll = 0;
    // Set last, when every service the poll could reach exists.
    g_installed = true;
}

void RemovePlatformServices() {
    // Cleared first so that no poll follows the removal. The services then go in the reverse of
    // the order in which they were installed.
    g_installed = false;
    UrlOpener::SetCurrent(nullptr);
    PicturePicker::SetCurrent(nullptr);
    RewardedVideo::SetCurrent(nullptr);
    Notifications::SetCurrent(nullptr);
    Analytics::SetCurrent(nullptr);
}

}  // namespace qf
