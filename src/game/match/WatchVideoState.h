#pragma once
// Which reward the rewarded video now playing will pay. 0 to 2 are idle values; 3 to 10 name the
// reward due, which the match controller's per-frame dispatch pays before going back to
// DownLoadSuc.
#include <cstdint>

namespace qf {

enum class WatchVideoState : int32_t {
    None = 0,
    DownLoadSuc = 1,                // a rewarded video is ready; also the state after paying
    DownLoadFail = 2,               // no rewarded video is ready
    WatchVideoForGetPower = 3,      // energy refill, then the blocked stage start is retried
    WatchVideoForContinue = 4,      // relive in a PVE match
    WatchVideoForDoubleMoney = 5,   // stage coins times 2
    WatchVideoForNewDayGift = 6,    // the daily gift of the main menu
    WatchVideoForLuckReward = 7,    // a luck-wheel spin
    WatchVideoForInterstitial = 8,  // the trial-bow gift's video: pays nothing
    WatchVideoForFiveMoney = 9,     // stage coins times 5
    WatchVideoForSignIn = 10,       // doubled sign-in reward
};

// The member's name ("WatchVideoForGetPower"), "" for a value outside the enumeration.
const char* WatchVideoStateName(WatchVideoState state);

}  // namespace qf
