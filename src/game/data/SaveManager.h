#pragma once
// The profile store: everything the player keeps between launches, held in `playerData` and a few
// fields of its own, and mirrored key by key into the preference store at the moment each value
// changes (there is no save-on-exit step). Created by the data owner on its first frame, it loads
// the profile at once, so every other part can read SaveManager::_inst->playerData from its own
// first frame on. Its per-frame step runs the recovery clocks (energy, luck spins, time-limited
// equipment, first-login gift) on the wall clock qf::Clock, and F8 clears the whole store.
// Time-limited equipment runs out only while a PVE match runs (DataServices::IsPveMatchRunning).
//
// Stored keys and their defaults: docs/tuning.md ("Saved profile").
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/PlayerData.h"
#include "game/data/ProfileTime.h"
#include <cstdint>
#include <string>

namespace qf {

class SaveManager : public Component {
    QF_COMPONENT(SaveManager)
public:
    static inline Ref<SaveManager> _inst;

    // The starting bow, arrow and scope, which every player owns.
    static constexpr int DEF_ChooseBow = 1;
    static constexpr int DEF_ChooseArrow = 1001;
    static constexpr int DEF_ChooseAim = 2001;

    PlayerData playerData;
    std::string uid;   // game-server identity
    std::string sync;  // game-server sync token
    std::string debugProxyAddress;  // "host:port" of a proxy for the event logger's posts; never stored
    bool IsPassTutorial = false;
    DateTime DateTime_NewDayGift = kUnsetDateTime;
    DateTime DateTime_NewDayLuck = kUnsetDateTime;
    DateTime DateTime_FristLogin = kUnsetDateTime;
    bool Setting_Music = true;
    bool Setting_Sound = true;
    // "Steady aim": the aim follows the finger without the drifting inertia; off by default.
    bool Setting_SteadyAim = false;
    bool IsPassRaward = false;  // the first-login gift was taken
    int NowSaveID = 1;          // layout version of the stored equipment IDs
    bool isFristMissionSuccess = false;  // the last ChallengeMissionDataChange made a new record
    std::string StrTimeDValue;           // "mm:ss" to the next energy point; empty when none recovers
    std::string StrTimeLuckCDValue;      // "mm:ss" until the spins come back
    std::string StrTimeFristLoginValue;  // "hh:mm:ss" until the first-login gift; empty when claimable
    float checkTime = 0;
    float checkTime_luck = 0;
    float checkTime_equip = 0;

    void LoadData();

    void SaveUid(const std::string& value);
    void SaveSync(const std::string& value);
    void SetPlayerName(const std::string& name);
    void SetPlayerMoney(int total);
    void SetPlayerDiamond(int total);
    // Adds `amount` (negative to spend) and stores the total, which stops at the ends of the int
    // range instead of wrapping: a rich profile stays rich after a win.
    void AddPlayerMoney(long long amount);
    void AddPlayerDiamond(long long amount);
    void SetPlayerFace(int face);
    void SetPlayerNowChooseBow(int id);
    void SetPlayerNowChooseArrow(int id);
    void SetPlayerNowChooseAim(int id);
    void SetSetting_Music(bool on);
    void SetSetting_Sound(bool on);
    void SetSetting_SteadyAim(bool on);
    void SetFristLogin();
    void SaveDateTime_NewDayGift();
    void SaveDateTime_NewDayLuck();
    void SaveDateTime_FristLogin();
    void SaveDateTime_SubActiveRecoveTime();

    // Adds an owned equipment ID; false when it was owned already.
    bool UnlockEquipment(int id);
    // Grants a time-limited bow with `seconds` of match time and puts it in use; when the time
    // runs out the bow in use before it comes back (bow 1 when that is no longer owned).
    void TimeEquipment(int id, int seconds);
    // The ID is owned for good.
    bool Owns(int id) const;
    // The tutorial's reward (the third-star coins of stage 1) and mission 1 with 3 stars.
    void PassTutorial();
    // Records a mission result; a worse result never lowers the best.
    void ChallengeMissionDataChange(int mission_id, int star);
    void SignIn();
    // Reports `identifier` as a custom analytics event.
    void OnAction(const std::string& identifier);
    // Seconds from `_now` to the next 09:00 on weekday `_w` (Monday 1 ... Sunday 7).
    int64_t GetSubSpan(DateTime _now, int _w) const;

    // The clocks.
    void GetMinDValue(DateTime oldTime, DateTime newTime);
    void GetMinLuckCDValue(DateTime oldTime, DateTime newTime);
    void CheckTimeEquipment();
    std::string GetStrTimeDValue() const { return StrTimeDValue; }
    std::string GetStrLuckCDValue() const { return StrTimeLuckCDValue; }
    std::string GetStrFristLoginValue() const { return StrTimeFristLoginValue; }

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void LoadRecoveryStart(std::string& text, DateTime& start, bool recoveryWanted, const char* key,
                           const DateTime& now);
    void ScheduleFirstLaunchNotifications(const DateTime& now);
    void UpdateFristLoginCountdown(const DateTime& now);
    void MigrateSavedEquipment(const std::string& storedList);

    int64_t lastFristLoginLeft_ = INT64_MIN;
};

}  // namespace qf
