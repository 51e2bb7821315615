// The profile's clocks: energy and luck-spin recovery on the wall clock, time-limited equipment on
// match seconds, and the first-login gift countdown.
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/PreferenceStore.h"
#include "game/data/DataServices.h"
#include "game/data/SaveManager.h"
#include "game/runtime/ConfigureManager.h"
#include <vector>

namespace qf {

// The energy and luck checks run at most about once a second, each with its own accumulator, while
// the gift countdown is looked at every frame. The stored start text doubles as the switch: while
// it is empty no recovery is being timed and the countdown text stays blank.
void SaveManager::Update() {
    // This empties the preference store only; the playerData already in memory is not changed
    // here.
    if (Input::GetKeyDown(KeyCode::F8)) {
        PreferenceStore::Current().DeleteAll();
        Log::Info("the saved profile was cleared; the next launch starts afresh");
    }
    const float dt = Time::deltaTime();

    if (playerData.StrHPRecoveTime.empty()) {
        StrTimeDValue.clear();
    } else if ((checkTime += dt) >= 1.0f) {
        // Restarting from zero drops the overshoot of the last frame, which does not shift the
        // countdown, because that is worked out from the wall clock and not from summed frames.
        checkTime = 0;
        GetMinDValue(playerData.DateTimeHPRecoveTime, Clock::Now());
    }

    if (playerData.StrLuckRecoveTime.empty()) {
        StrTimeLuckCDValue.clear();
    } else if ((checkTime_luck += dt) >= 1.0f) {
        checkTime_luck = 0;
        GetMinLuckCDValue(playerData.DateTimeLuckRecoveTime, Clock::Now());
    }

    // The order of the conditions matters: dt is added only while a match runs and a timed item
    // exists, so time spent in menus does not use up a trial. A part of a second left over from
    // one match carries into the next.
    if (DataServices::Get().IsPveMatchRunning() && !playerData.TimeEquipmentData.empty() &&
        (checkTime_equip += dt) >= 1.0f) {
        checkTime_equip = 0;
        CheckTimeEquipment();
    }

    if (!IsPassRaward) UpdateFristLoginCountdown(Clock::Now());
}

// Each pass either shows the time left and returns, or grants one point and moves the start on by
// one interval, so a long absence is caught up in a single call. With HP_Recover_Time 5 the
// interval is 300 s: 700 s elapsed gives two points, moves the start by 600 s and leaves 300 - 100
// = 200 s to show.
void SaveManager::GetMinDValue(DateTime oldTime, DateTime newTime) {
    const ConfigureManager& cfg = ConfigureManager::Current();
    const int64_t interval = static_cast<int64_t>(cfg.HP_Recover_Time) * 60;
    while (true) {
        if (IsUnset(oldTime)) return;
        const int64_t elapsed = ElapsedSeconds(oldTime, newTime);
        if (elapsed == 0) {
            StrTimeDValue.clear();
            return;
        }
        if (elapsed < interval) {
            StrTimeDValue = MinutesSecondsText(interval - elapsed);
            return;
        }
        Log::Info("差值满足回复一点体力");
        playerData.NowHP(1);
        // Reaching Basic_HP ends the catch-up, however many intervals remain, and this method then
        // leaves the start time as it is.
        if (playerData.nowHP >= cfg.Basic_HP) {
            StrTimeDValue.clear();
            return;
        }
        // One point per whole interval: the part of an interval already served still counts.
        playerData.DateTimeHPRecoveTime = playerData.DateTimeHPRecoveTime.AddSeconds(interval);
        // The text and the stored preference follow the moved start; if they lagged behind, the
        // same interval could be granted again after a restart.
        playerData.StrHPRecoveTime = DateTimeText(playerData.DateTimeHPRecoveTime);
        PreferenceStore::Current().SetString("HPRecoveTime", playerData.StrHPRecoveTime);
        oldTime = playerData.DateTimeHPRecoveTime;
        newTime = Clock::Now();
    }
}

// Unlike energy, there is no loop: one full interval hands over Basic_LuckCount in one call, and
// further whole intervals add nothing.
void SaveManager::GetMinLuckCDValue(DateTime oldTime, DateTime newTime) {
    const ConfigureManager& cfg = ConfigureManager::Current();
    const int64_t interval = static_cast<int64_t>(cfg.Lcuk_Recover_Time) * 60;
    if (IsUnset(oldTime)) return;
    const int64_t elapsed = ElapsedSeconds(oldTime, newTime);
    if (elapsed == 0) {
        StrTimeLuckCDValue.clear();
        return;
    }
    if (elapsed < interval) {
        StrTimeLuckCDValue = MinutesSecondsText(interval - elapsed);
        return;
    }
    Log::Info("差值满足回复抽奖");
    playerData.NowLuckCount(cfg.Basic_LuckCount);
    StrTimeLuckCDValue.clear();
}

void SaveManager::CheckTimeEquipment() {
    // The ids are copied first because the loop erases entries, which would invalidate an iterator
    // walking the map.
    std::vector<int> ids;
    ids.reserve(playerData.TimeEquipmentData.size());
    for (const auto& [id, seconds] : playerData.TimeEquipmentData) ids.push_back(id);

    std::string text;
    for (int id : ids) {
        auto it = playerData.TimeEquipmentData.find(id);
        const int left = it->second;
        // An entry at 2 or more loses a second and is written as id:seconds, joined by
        // underscores; at 1 or less it lapses. So 12 with 30 left and 15 with 1 left become
        // "12:29", and 15 is dropped.
        if (left >= 2) {
            it->second = left - 1;
            if (!text.empty()) text += '_';
            text += std::to_string(id) + ":" + std::to_string(left - 1);
            continue;
        }
        playerData.TimeEquipmentData.erase(it);
        if (Owns(id)) continue;  // bought meanwhile: it stays in use
        if (id == playerData.NowChooseBow) {
            // Back to the bow in use before the trial, when the player still owns it.
            const int before = playerData.TimeEquipmentBowBefore;
            SetPlayerNowChooseBow(before != 0 && Owns(before) ? before : DEF_ChooseBow);
        } else if (id == playerData.NowChooseAim) {
            SetPlayerNowChooseAim(DEF_ChooseAim);
        } else if (id == playerData.NowChooseArrow) {
            SetPlayerNowChooseArrow(DEF_ChooseArrow);
        }
    }
    // When the last item lapses the text is empty, which overwrites the stored list so that the
    // item does not linger there.
    PreferenceStore::Current().SetString("timeEquipmentData", text);
}

// The gift opens 86400 s, one day, after the first login: 82800 s elapsed leaves 3600 s to show.
// From zero downwards the text is blank.
void SaveManager::UpdateFristLoginCountdown(const DateTime& now) {
    const int64_t left = 86400 - ElapsedSeconds(DateTime_FristLogin, now);
    if (left == lastFristLoginLeft_) return;  // the text changes once a second
    lastFristLoginLeft_ = left;
    if (left > 0) StrTimeFristLoginValue = HoursMinutesSecondsText(left);
    else StrTimeFristLoginValue.clear();
}

}  // namespace qf
