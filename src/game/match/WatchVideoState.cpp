/*
 * Maps a video reward state to its enumerator's name as a string literal, so the returned pointer
 * stays valid for the whole run and must not be freed.
 */
#include "game/match/WatchVideoState.h"

namespace qf {

const char* WatchVideoStateName(WatchVideoState state) {
    switch (state) {
        case WatchVideoState::None: return "None";
        case WatchVideoState::DownLoadSuc: return "DownLoadSuc";
        case WatchVideoState::DownLoadFail: return "DownLoadFail";
        case WatchVideoState::WatchVideoForGetPower: return "WatchVideoForGetPower";
        case WatchVideoState::WatchVideoForContinue: return "WatchVideoForContinue";
        case WatchVideoState::WatchVideoForDoubleMoney: return "WatchVideoForDoubleMoney";
        case WatchVideoState::WatchVideoForNewDayGift: return "WatchVideoForNewDayGift";
        case WatchVideoState::WatchVideoForLuckReward: return "WatchVideoForLuckReward";
        case WatchVideoState::WatchVideoForInterstitial: return "WatchVideoForInterstitial";
        case WatchVideoState::WatchVideoForFiveMoney: return "WatchVideoForFiveMoney";
        case WatchVideoState::WatchVideoForSignIn: return "WatchVideoForSignIn";
    }
    // Reached by a number cast to the enumeration that matches no case, such as 11; callers get an
    // empty string, not null.
    return "";
}

}  // namespace qf
