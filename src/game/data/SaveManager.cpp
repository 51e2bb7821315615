/*
 * Fills the player's record from the preference store when the component wakes, then keeps memory
 * and store in step by writing both in the same call when a setter changes a value. Loading reads
 * a count before its recovery start, because the count decides what replaces an unreadable start,
 * and parses the owned list before MigrateSavedEquipment renumbers it. Lists and maps are stored
 * as one text under one key, so changing a single entry rewrites that whole text. A load ends by
 * telling a first launch from a later one by the stored first-login time.
 */
#include "game/data/SaveManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/services/PreferenceStore.h"
#include "game/data/DataManager.h"
#include "game/data/ProfileLists.h"
#include "game/runtime/ConfigureManager.h"
#include "game/services/LoggedId.h"
#include "game/services/TessalySDK.h"
#include <cmath>

namespace qf {

QF_REGISTER_COMPONENT(SaveManager);

namespace {
// The build's debug switch (the match controller's Game_Debug): off in every build.
constexpr bool kGameDebug = false;
// Holds the same three IDs as the DEF_Choose constants. MigrateSavedEquipment also compares
// against this exact text, so its order and separators matter.
constexpr const char* kDefaultUnlockList = "1_1001_2001";

PreferenceStore& Store() { return PreferenceStore::Current(); }
const char* BoolText(bool v) { return v ? "true" : "false"; }
// Only the exact text "true" reads as true. The default applies to a missing key, so a stored text
// of another form reads as false even where the default is "true".
bool ReadBool(const char* key, const char* defaultText) { return Store().GetString(key, defaultText) == "true"; }

// A stored date-time text, or `fallback` when empty; an unreadable text is reported and reads as
// `fallback` too.
DateTime ReadDateTime(const char* key, const DateTime& fallback) {
    // The empty default makes a key that was never written and a stored empty text look the same
    // to the caller.
    const std::string text = Store().GetString(key, "");
    if (text.empty()) return fallback;
    if (auto parsed = ParseDateTimeText(text)) return *parsed;
    Log::Error(std::string("saved \"") + key + "\": \"" + text + "\" is not a date-time; ignored");
    return fallback;
}
}  // namespace

void SaveManager::Awake() {
    // Set before loading, because MigrateSavedEquipment compares it with the stored "SaveID" and
    // writes it back.
    NowSaveID = 1;
    _inst = this;
    LoadData();
}

void SaveManager::LoadData() {
    PreferenceStore& s = Store();
    const ConfigureManager& cfg = ConfigureManager::Current();

    uid = s.GetString("uid", "");
    sync = s.GetString("sync", "");
    // One reading of the clock serves the recovery starts, the default supply claim and the
    // sign-in day, so they agree even if midnight passes during the load.
    const DateTime now = Clock::Now();
    Log::Info("time:" + DateTimeText(now));

    // Starts from a fresh record, since LoadData can be called again by name. The mission map is
    // only added to below, so old entries would otherwise survive a second load.
    playerData = PlayerData();
    PlayerData& p = playerData;

    // A missing key gives full energy, so a new player starts with no recovery running.
    p.nowHP = s.GetInt("NowHP", cfg.Basic_HP);
    if (p.nowHP < 0) {
        // No spending goes below 0; counting a negative amount back up one point per interval
        // could take billions of steps.
        Log::Error("saved \"NowHP\": " + std::to_string(p.nowHP) + " is below 0; read as 0");
        p.nowHP = 0;
    }
    p.StrHPRecoveTime = s.GetString("HPRecoveTime", "");
    // Full energy means no recovery, so a leftover start is dropped in memory. LoadRecoveryStart
    // then sees an empty text and leaves the start unset.
    if (p.nowHP >= cfg.Basic_HP) p.StrHPRecoveTime.clear();
    LoadRecoveryStart(p.StrHPRecoveTime, p.DateTimeHPRecoveTime, p.nowHP < cfg.Basic_HP, "HPRecoveTime", now);

    p.nowLuckCount = s.GetInt("NowLuckCount", cfg.Basic_LuckCount);
    p.StrLuckRecoveTime = s.GetString("LuckRecoveTime", "");
    LoadRecoveryStart(p.StrLuckRecoveTime, p.DateTimeLuckRecoveTime, p.nowLuckCount <= 0, "LuckRecoveTime", now);

    p.Face = s.GetInt("Face", 1);

    // Has to follow LoadRecoveryStart, which sets the start passed here; that is kUnsetDateTime
    // when no recovery runs.
    GetMinDValue(p.DateTimeHPRecoveTime, now);

    DateTime_NewDayGift = ReadDateTime("DateTime_NewDayGift", kUnsetDateTime);
    DateTime_NewDayLuck = ReadDateTime("DateTime_NewDayLuck", kUnsetDateTime);
    // A player who has never claimed gets a claim time one day back, so GetSubActiveSecond gives 0
    // or less and the supply is available at once.
    p.DateTimeSubActiveRecoveTime = ReadDateTime("DateTimeSubActiveRecoveTime", now.AddDays(-1));

    p.PlayerName = s.GetString("PlayerName", "PlayerName");
    p.PlayerMoney = s.GetInt("PlayerMoney", kGameDebug ? 1000000 : 2000);
    p.PlayerDiamond = s.GetInt("PlayerDiamond", kGameDebug ? 1000000 : 0);
    p.NowChooseBow = s.GetInt("NowChooseBow", DEF_ChooseBow);
    p.NowChooseArrow = s.GetInt("NowChooseArrow", DEF_ChooseArrow);
    p.NowChooseAim = s.GetInt("NowChooseAim", DEF_ChooseAim);

    // The raw text is kept because MigrateSavedEquipment needs it as it was stored, not as it was
    // parsed.
    const std::string unlockText = s.GetString("UnlockBowList", kDefaultUnlockList);
    p.UnlockEquipmentList.clear();
    // Position has no meaning in this list, so a malformed piece is simply dropped: "1_x_2001"
    // gives 1 and 2001.
    for (const auto& id : SplitProfileInts(unlockText, "UnlockBowList"))
        if (id) p.UnlockEquipmentList.push_back(*id);

    p.TimeEquipmentData = SplitProfilePairs(s.GetString("timeEquipmentData", ""), "timeEquipmentData");
    p.TimeEquipmentBowBefore = s.GetInt("TimeEquipmentBowBefore", 0);

    const std::string missions = s.GetString("ChallengeMissionData", "");
    Log::Info("challageMissionData:" + missions);
    const auto stars = SplitProfileInts(missions, "ChallengeMissionData");
    // Position stands for the mission number, counted from 1: "3_2" means 3 stars for mission 1
    // and 2 for mission 2. A malformed piece leaves its mission without a record and does not
    // shift the ones after it.
    for (size_t k = 0; k < stars.size(); ++k)
        if (stars[k]) p.ChallengeMissionData[static_cast<int>(k) + 1] = *stars[k];

    IsPassTutorial = ReadBool("IsPassTutorial", "false");
    Setting_Music = ReadBool("Setting_Music", "true");
    Setting_Sound = ReadBool("Setting_Sound", "true");
    Setting_SteadyAim = ReadBool("Setting_SteadyAim", "false");
    if (!uid.empty()) Log::Error("（旧）请求广告：uid" + LoggedId(uid));

    // Comes after the owned list is filled, because the renumbering works on
    // playerData.UnlockEquipmentList and uses the text only for its check and the log.
    MigrateSavedEquipment(unlockText);

    IsPassRaward = ReadBool("IsPassRaward", "false");

    p.SignInDayCount = s.GetInt("SignInDayCount", 0);
    p.SignInDayDateTime = s.GetString("SignInDayDateTime", "");
    // The flag is not stored but worked out at each load. It starts as true and stays so once 7
    // days are counted. With 3 days counted it turns false if the last sign-in was yesterday and
    // stays true if it was today.
    p.IsSignIn = true;
    if (p.SignInDayCount <= 6) {
        if (p.SignInDayDateTime.empty()) {
            p.IsSignIn = false;
        } else {
            const auto last = ParseDateTimeText(p.SignInDayDateTime);
            if (!last) Log::Error("saved \"SignInDayDateTime\": \"" + p.SignInDayDateTime + "\" is not a date-time; ignored");
            // An unreadable date counts as not signed in today, so a damaged text does not block
            // the player's next sign-in.
            if (!last || !SameDay(*last, now)) p.IsSignIn = false;
        }
    }

    // An empty value marks the first launch. A text that is present but unreadable still counts as
    // a later launch and leaves the time unset.
    const std::string firstLogin = s.GetString("DateTime_FristLogin", "");
    if (!firstLogin.empty()) {
        DateTime_FristLogin = ReadDateTime("DateTime_FristLogin", kUnsetDateTime);
        // Later launches leave here, so a step added below runs on the first launch only.
        return;
    }
    SaveDateTime_FristLogin();
    ScheduleFirstLaunchNotifications(now);
}

// Sets `start` from the stored `text` and keeps the pair in step. An empty text leaves the start
// unset and a readable one is taken as it stands. An unreadable one is replaced by `now` if
// `recoveryWanted`, and cleared if not. Only that last case writes to the store.
void SaveManager::LoadRecoveryStart(std::string& text, DateTime& start, bool recoveryWanted, const char* key,
                                    const DateTime& now) {
    start = kUnsetDateTime;
    if (text.empty()) return;
    if (auto parsed = ParseDateTimeText(text)) {
        start = *parsed;
        return;
    }
    // An unreadable start would stop the clock for good; the interval starts again now instead.
    Log::Error(std::string("saved \"") + key + "\": \"" + text + "\" is not a date-time; the recovery restarts now");
    if (recoveryWanted) {
        start = now;
        text = DateTimeText(now);
    } else {
        text.clear();
    }
    // Storing the repaired text keeps the next launch from meeting the same unreadable one and
    // restarting the interval again.
    Store().SetString(key, text);
}

// Replaces old equipment numbers in the owned list with current ones. The chosen equipment and the
// time-limited equipment are not touched.
void SaveManager::MigrateSavedEquipment(const std::string& storedList) {
    Log::Info("原始unlockBoxList:" + storedList);
    // A matching "SaveID" means the list already has the current numbers. Renumbering it again
    // could change an ID that happens to equal another record's old one.
    if (Store().GetInt("SaveID", 0) == NowSaveID || storedList == kDefaultUnlockList) return;
    const DataManager* data = DataManager::_inst.get();
    if (!data) {
        Log::Error("the saved equipment cannot be renumbered without the equipment records; left for the next launch");
        // "SaveID" is left unwritten here, which is what lets a later load try again.
        return;
    }
    std::vector<int> migrated;
    migrated.reserve(playerData.UnlockEquipmentList.size());
    for (int oldId : playerData.UnlockEquipmentList) {
        // 0 stands for no match, and an ID without a match is kept below. A record whose
        // equipmentOldID is 0 has no old number and is passed over.
        int newId = 0;
        for (const auto& [id, record] : data->Dic_EquipmentData) {
            if (record.equipmentOldID != 0 && record.equipmentOldID == oldId) {
                newId = record.equipmentID;
                break;
            }
        }
        migrated.push_back(newId != 0 ? newId : oldId);
    }
    playerData.UnlockEquipmentList = std::move(migrated);
    const std::string text = JoinProfileInts(playerData.UnlockEquipmentList);
    Log::Info("新unlockBoxList:" + text);
    Store().SetString("UnlockBowList", text);
    // Written after the list. In the other order, a game closed between the two writes could leave
    // old numbers marked as current.
    Store().SetInt("SaveID", NowSaveID);
}

void SaveManager::SaveUid(const std::string& value) {
    uid = value;
    Store().SetString("uid", value);
}

void SaveManager::SaveSync(const std::string& value) {
    sync = value;
    Store().SetString("sync", value);
}

void SaveManager::SetPlayerName(const std::string& name) {
    Store().SetString("PlayerName", name);
    playerData.PlayerName = name;
}

// Takes the new total, not a difference; AddPlayerMoney turns a difference into a total and ends
// here.
void SaveManager::SetPlayerMoney(int total) {
    Store().SetInt("PlayerMoney", total);
    playerData.PlayerMoney = total;
}

void SaveManager::SetPlayerDiamond(int total) {
    Store().SetInt("PlayerDiamond", total);
    playerData.PlayerDiamond = total;
}

// With 500 held, an amount of -200 stores 300. A result below 0 is stored as it is, so the caller
// has to compare the balance with the price first.
void SaveManager::AddPlayerMoney(long long amount) { SetPlayerMoney(math::SaturatingAdd(playerData.PlayerMoney, amount)); }

void SaveManager::AddPlayerDiamond(long long amount) {
    SetPlayerDiamond(math::SaturatingAdd(playerData.PlayerDiamond, amount));
}

void SaveManager::SetPlayerFace(int face) {
    Store().SetInt("Face", face);
    playerData.Face = face;
}

// Ownership is not checked, and TimeEquipment depends on that to put a trial bow in use.
void SaveManager::SetPlayerNowChooseBow(int id) {
    Store().SetInt("NowChooseBow", id);
    // The field takes what the store returns for the key, with `id` as the fallback if the key is
    // absent.
    playerData.NowChooseBow = Store().GetInt("NowChooseBow", id);
}

void SaveManager::SetPlayerNowChooseArrow(int id) {
    Store().SetInt("NowChooseArrow", id);
    playerData.NowChooseArrow = Store().GetInt("NowChooseArrow", id);
}

void SaveManager::SetPlayerNowChooseAim(int id) {
    Store().SetInt("NowChooseAim", id);
    playerData.NowChooseAim = Store().GetInt("NowChooseAim", id);
}

void SaveManager::SetSetting_Music(bool on) {
    Setting_Music = on;
    Store().SetString("Setting_Music", BoolText(on));
}

void SaveManager::SetSetting_Sound(bool on) {
    Setting_Sound = on;
    Store().SetString("Setting_Sound", BoolText(on));
}

void SaveManager::SetSetting_SteadyAim(bool on) {
    Setting_SteadyAim = on;
    Store().SetString("Setting_SteadyAim", BoolText(on));
}

// Marks the first-login gift as taken. The time of the first login is a separate value, written by
// SaveDateTime_FristLogin.
void SaveManager::SetFristLogin() {
    IsPassRaward = true;
    Store().SetString("IsPassRaward", "true");
}

// LoadData reads this key as kUnsetDateTime until the first call here stores a time.
void SaveManager::SaveDateTime_NewDayGift() {
    DateTime_NewDayGift = Clock::Now();
    Store().SetString("DateTime_NewDayGift", DateTimeText(DateTime_NewDayGift));
}

void SaveManager::SaveDateTime_NewDayLuck() {
    DateTime_NewDayLuck = Clock::Now();
    Store().SetString("DateTime_NewDayLuck", DateTimeText(DateTime_NewDayLuck));
}

// Called by LoadData on the first launch; storing the time is also what makes the next load count
// as a later launch.
void SaveManager::SaveDateTime_FristLogin() {
    DateTime_FristLogin = Clock::Now();
    Store().SetString("DateTime_FristLogin", DateTimeText(DateTime_FristLogin));
}

// Starts the day's wait again: right after this call GetSubActiveSecond gives about 86400.
void SaveManager::SaveDateTime_SubActiveRecoveTime() {
    playerData.DateTimeSubActiveRecoveTime = Clock::Now();
    Store().SetString("DateTimeSubActiveRecoveTime", DateTimeText(playerData.DateTimeSubActiveRecoveTime));
}

// A repeated ID changes nothing and stores nothing. A new one goes to the end, which keeps the
// order gained: adding 2 to the starting set stores "1_1001_2001_2".
bool SaveManager::UnlockEquipment(int id) {
    auto& owned = playerData.UnlockEquipmentList;
    for (int have : owned)
        if (have == id) return false;
    owned.push_back(id);
    Store().SetString("UnlockBowList", JoinProfileInts(owned));
    return true;
}

void SaveManager::TimeEquipment(int id, int seconds) {
    // The bow to go back to when the time runs out: the one in use, unless that is itself a trial.
    if (!playerData.TimeEquipmentData.count(playerData.NowChooseBow) && playerData.NowChooseBow != id) {
        // With bow 2 in use, a trial of bow 3 records 2 here. A trial of bow 11 granted while bow
        // 3 is in use finds 3 in the map and leaves 2 in place, so the player does not return to
        // an expired trial.
        playerData.TimeEquipmentBowBefore = playerData.NowChooseBow;
        Store().SetInt("TimeEquipmentBowBefore", playerData.TimeEquipmentBowBefore);
    }
    // Replaces the time left and does not add to it: granting 120 seconds with 300 left gives 120.
    playerData.TimeEquipmentData[id] = seconds;
    // The time is stored before the bow is put in use: a game closed in between must not keep a
    // trial bow in use with no time on record.
    std::string text;
    // Has to produce the "id:seconds" form that SplitProfilePairs reads at the next load.
    for (const auto& [equipment, left] : playerData.TimeEquipmentData) {
        if (!text.empty()) text += '_';
        text += std::to_string(equipment) + ":" + std::to_string(left);
    }
    Store().SetString("timeEquipmentData", text);
    SetPlayerNowChooseBow(id);
}

// Looks at the permanent list alone, so a bow held only as a trial gives false.
bool SaveManager::Owns(int id) const {
    for (int have : playerData.UnlockEquipmentList)
        if (have == id) return true;
    return false;
}

// Nothing here checks IsPassTutorial, so a second call pays the reward again; the caller has to
// make it once.
void SaveManager::PassTutorial() {
    const auto& coins = ConfigureManager::Current().StageCoinList;
    // The empty check is needed because front() on an empty list is undefined; without stage data
    // the reward is 0.
    const int reward = coins.empty() ? 0 : math::TruncateToInt(coins.front().z);
    AddPlayerMoney(reward);
    IsPassTutorial = true;
    Store().SetString("IsPassTutorial", "true");
    ChallengeMissionDataChange(1, 3);
}

void SaveManager::ChallengeMissionDataChange(int mission_id, int star) {
    Log::Info("新存档写入：mission_id:" + std::to_string(mission_id) + "star:" + std::to_string(star));
    auto& missions = playerData.ChallengeMissionData;
    auto it = missions.find(mission_id);
    if (it == missions.end()) {
        missions[mission_id] = star;
        // True only when the mission had no entry before. Raising an existing result from 2 stars
        // to 3 sets it to false.
        isFristMissionSuccess = true;
    } else {
        isFristMissionSuccess = false;
        // Results of 2, 3 and 1 in turn leave 3 on record.
        if (star > it->second) it->second = star;
    }
    // The stars are written without their mission numbers: 3 for mission 1 and 2 for mission 2
    // become "3_2", which LoadData reads back by position.
    std::string text;
    bool first = true;
    const int count = static_cast<int>(missions.size());
    for (int k = 1; k <= count; ++k) {
        auto m = missions.find(k);
        if (m == missions.end()) {
            Log::Info("无数据：" + std::to_string(k));
            continue;
        }
        if (!first) text += '_';
        text += std::to_string(m->second);
        first = false;
    }
    Log::Info("新存档数据：" + text);
    Store().SetString("ChallengeMissionData", text);
}

// Counts a day on each call, whatever IsSignIn says, so the caller checks that flag first.
void SaveManager::SignIn() {
    playerData.SignInDayCount += 1;
    playerData.SignInDayDateTime = DateTimeText(Clock::Now());
    // The count and the date are stored together because LoadData needs both to work out IsSignIn,
    // which has no key of its own.
    Store().SetInt("SignInDayCount", playerData.SignInDayCount);
    Store().SetString("SignInDayDateTime", playerData.SignInDayDateTime);
    playerData.IsSignIn = true;
}

void SaveManager::OnAction(const std::string& identifier) { TessalySDK::LogCustomEvent(identifier, nullptr); }

// Names are spelled exactly like the members, "Frist" and "Raward" included, so a lookup by name
// needs the same spelling. The private lastFristLoginLeft_ is not listed.
void SaveManager::Reflect(FieldVisitor& v) {
    v.Field("playerData", playerData);
    v.Field("uid", uid);
    v.Field("sync", sync);
    v.Field("debugProxyAddress", debugProxyAddress);
    v.Field("IsPassTutorial", IsPassTutorial);
    v.Field("DateTime_NewDayGift", DateTime_NewDayGift);
    v.Field("DateTime_NewDayLuck", DateTime_NewDayLuck);
    v.Field("DateTime_FristLogin", DateTime_FristLogin);
    v.Field("Setting_Music", Setting_Music);
    v.Field("Setting_Sound", Setting_Sound);
    v.Field("Setting_SteadyAim", Setting_SteadyAim);
    v.Field("IsPassRaward", IsPassRaward);
    v.Field("NowSaveID", NowSaveID);
    v.Field("isFristMissionSuccess", isFristMissionSuccess);
    v.Field("StrTimeDValue", StrTimeDValue);
    v.Field("StrTimeLuckCDValue", StrTimeLuckCDValue);
    v.Field("StrTimeFristLoginValue", StrTimeFristLoginValue);
    v.Field("checkTime", checkTime);
    v.Field("checkTime_luck", checkTime_luck);
    v.Field("checkTime_equip", checkTime_equip);
    // The methods are bound to this instance, so a setter called by name takes the same path as a
    // direct call and writes the store too.
    v.Method("LoadData", this, &SaveManager::LoadData);
    v.Method("SaveUid", this, &SaveManager::SaveUid);
    v.Method("SaveSync", this, &SaveManager::SaveSync);
    v.Method("SetPlayerName", this, &SaveManager::SetPlayerName);
    v.Method("SetPlayerMoney", this, &SaveManager::SetPlayerMoney);
    v.Method("SetPlayerDiamond", this, &SaveManager::SetPlayerDiamond);
    v.Method("AddPlayerMoney", this, &SaveManager::AddPlayerMoney);
    v.Method("AddPlayerDiamond", this, &SaveManager::AddPlayerDiamond);
    v.Method("SetPlayerFace", this, &SaveManager::SetPlayerFace);
    v.Method("SetPlayerNowChooseBow", this, &SaveManager::SetPlayerNowChooseBow);
    v.Method("SetPlayerNowChooseArrow", this, &SaveManager::SetPlayerNowChooseArrow);
    v.Method("SetPlayerNowChooseAim", this, &SaveManager::SetPlayerNowChooseAim);
    v.Method("SetSetting_Music", this, &SaveManager::SetSetting_Music);
    v.Method("SetSetting_Sound", this, &SaveManager::SetSetting_Sound);
    v.Method("SetSetting_SteadyAim", this, &SaveManager::SetSetting_SteadyAim);
    v.Method("SetFristLogin", this, &SaveManager::SetFristLogin);
    v.Method("SaveDateTime_NewDayGift", this, &SaveManager::SaveDateTime_NewDayGift);
    v.Method("SaveDateTime_NewDayLuck", this, &SaveManager::SaveDateTime_NewDayLuck);
    v.Method("SaveDateTime_FristLogin", this, &SaveManager::SaveDateTime_FristLogin);
    v.Method("SaveDateTime_SubActiveRecoveTime", this, &SaveManager::SaveDateTime_SubActiveRecoveTime);
    v.Method("UnlockEquipment", this, &SaveManager::UnlockEquipment);
    v.Method("TimeEquipment", this, &SaveManager::TimeEquipment);
    v.Method("PassTutorial", this, &SaveManager::PassTutorial);
    v.Method("ChallengeMissionDataChange", this, &SaveManager::ChallengeMissionDataChange);
    v.Method("SignIn", this, &SaveManager::SignIn);
    v.Method("OnAction", this, &SaveManager::OnAction);
    v.Method("GetSubSpan", this, &SaveManager::GetSubSpan);
    v.Method("GetMinDValue", this, &SaveManager::GetMinDValue);
    v.Method("GetMinLuckCDValue", this, &SaveManager::GetMinLuckCDValue);
    v.Method("CheckTimeEquipment", this, &SaveManager::CheckTimeEquipment);
    v.Method("GetStrTimeDValue", this, &SaveManager::GetStrTimeDValue);
    v.Method("GetStrLuckCDValue", this, &SaveManager::GetStrLuckCDValue);
    v.Method("GetStrFristLoginValue", this, &SaveManager::GetStrFristLoginValue);
}

}  // namespace qf
