/*
 * Changes the energy and spin counters, works out the wait for the daily supply and lists the
 * record's fields for the visitor. A counter change updates the count, then the recovery start,
 * and writes both to the preference store in the same call. The start is held twice, as a text and
 * as a date-time, and the two have to change together because the empty text is what marks a
 * stopped recovery.
 */
#include "game/data/PlayerData.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/services/PreferenceStore.h"
#include "game/runtime/ConfigureManager.h"
#include <algorithm>

namespace qf {

// There is no upper cap, so a gain may lift the total above Basic_HP. With Basic_HP at 5 and 5
// points held, spending 1 leaves 4 and starts the clock; spending another leaves 3 and keeps the
// first start.
void PlayerData::NowHP(long long value) {
    PreferenceStore& store = PreferenceStore::Current();
    nowHP = math::SaturatingAdd(nowHP, value);
    store.SetInt("NowHP", nowHP);
    if (nowHP >= ConfigureManager::Current().Basic_HP) {
        DateTimeHPRecoveTime = kUnsetDateTime;
        StrHPRecoveTime.clear();
    } else if (StrHPRecoveTime.empty()) {
        // Reached only when no recovery runs. Setting the start again on a later spend would throw
        // away the time already waited.
        DateTimeHPRecoveTime = Clock::Now();
        StrHPRecoveTime = DateTimeText(DateTimeHPRecoveTime);
    }
    store.SetString("HPRecoveTime", StrHPRecoveTime);
}

void PlayerData::NowLuckCount(long long value) {
    PreferenceStore& store = PreferenceStore::Current();
    // Widened before the 1 is added, so the sum cannot overflow an int. With Basic_LuckCount at 3
    // the cap is 4: holding 3 and gaining 5 gives 4.
    const long long cap = static_cast<long long>(ConfigureManager::Current().Basic_LuckCount) + 1;
    nowLuckCount = static_cast<int>(std::min<long long>(math::SaturatingAdd(nowLuckCount, value), cap));
    store.SetInt("NowLuckCount", nowLuckCount);
    // Spins recover only from an empty count, while energy recovers whenever it is below full.
    if (nowLuckCount <= 0) {
        if (StrLuckRecoveTime.empty()) {
            DateTimeLuckRecoveTime = Clock::Now();
            StrLuckRecoveTime = DateTimeText(DateTimeLuckRecoveTime);
        }
    } else {
        DateTimeLuckRecoveTime = kUnsetDateTime;
        StrLuckRecoveTime.clear();
    }
    store.SetString("LuckRecoveTime", StrLuckRecoveTime);
}

int PlayerData::GetSubActiveSecond() const {
    // A claim made 3600 seconds ago leaves 82800. The elapsed time has no sign, so the result
    // never exceeds 86400, even after the clock is set back.
    const int64_t left = 86400 - ElapsedSeconds(DateTimeSubActiveRecoveTime, Clock::Now());
    // An unset claim time lies more than 62 billion seconds back, which does not fit an int; the
    // limit keeps the result negative, meaning available.
    return static_cast<int>(std::max<int64_t>(left, INT32_MIN));
}

// These names are not the preference keys: UnlockEquipmentList here is stored as "UnlockBowList"
// by SaveManager.
void PlayerData::Reflect(FieldVisitor& v) {
    v.Field("PlayerName", PlayerName);
    v.Field("PlayerMoney", PlayerMoney);
    v.Field("PlayerDiamond", PlayerDiamond);
    v.Field("Face", Face);
    v.Field("NowChooseBow", NowChooseBow);
    v.Field("NowChooseArrow", NowChooseArrow);
    v.Field("NowChooseAim", NowChooseAim);
    v.Field("UnlockEquipmentList", UnlockEquipmentList);
    v.Field("TimeEquipmentData", TimeEquipmentData);
    v.Field("TimeEquipmentBowBefore", TimeEquipmentBowBefore);
    v.Field("ChallengeMissionData", ChallengeMissionData);
    v.Field("nowHP", nowHP);
    v.Field("nowLuckCount", nowLuckCount);
    v.Field("StrHPRecoveTime", StrHPRecoveTime);
    v.Field("DateTimeHPRecoveTime", DateTimeHPRecoveTime);
    v.Field("StrLuckRecoveTime", StrLuckRecoveTime);
    v.Field("DateTimeLuckRecoveTime", DateTimeLuckRecoveTime);
    v.Field("DateTimeSubActiveRecoveTime", DateTimeSubActiveRecoveTime);
    v.Field("IsSignIn", IsSignIn);
    v.Field("SignInDayCount", SignInDayCount);
    v.Field("SignInDayDateTime", SignInDayDateTime);
}

}  // namespace qf
