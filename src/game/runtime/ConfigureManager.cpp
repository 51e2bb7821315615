/*
 * Serves the tuning values through Current: from the scene's component once it has woken,
 * otherwise from a default-constructed instance that relies on the member initialisers.
 * DefaultStageCoins builds the initial StageCoinList, and Reflect presents the fields to a visitor
 * by name.
 */
#include "game/runtime/ConfigureManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"

namespace qf {

QF_REGISTER_COMPONENT(ConfigureManager);

void ConfigureManager::Awake() { _inst = this; }

const ConfigureManager& ConfigureManager::Current() {
    // _inst is set in Awake, so a call made before that also gets the defaults and the error line.
    if (ConfigureManager* c = _inst.get()) return *c;
    // Built on first need and not published in _inst, so a ConfigureManager that wakes later takes
    // over.
    static ConfigureManager defaults;
    static bool reported = false;
    if (!reported) Log::Error("ConfigureManager is missing from the scene; using the built-in tuning values");
    reported = true;
    return defaults;
}

std::vector<Vector3> ConfigureManager::DefaultStageCoins() {
    // The first area's fifteen, then 250 coins for the first star of stage 16, ten more every second
    // stage, twice and three times that for the second and third star.
    std::vector<Vector3> coins{
        {50, 100, 150},  {60, 120, 180},  {70, 140, 210},  {80, 160, 240},  {100, 200, 300},
        {110, 220, 330}, {120, 240, 360}, {130, 260, 390}, {150, 300, 450}, {160, 320, 480},
        {170, 340, 510}, {180, 360, 540}, {200, 400, 600}, {210, 420, 630}, {250, 500, 750},
    };
    // The table above has fifteen rows, so stage 16 lands at index 15, keeping stage n at index n
    // - 1 up to stage 300.
    for (int stage = 16; stage <= kStageCount; ++stage) {
        // The integer division pairs the stages: 16 and 17 give 250, 18 gives 260, and 300 gives
        // 250 + 10 * 142 = 1670, with 3340 and 5010 for more stars.
        const float first = static_cast<float>(250 + 10 * ((stage - 16) / 2));
        coins.emplace_back(first, 2 * first, 3 * first);
    }
    return coins;
}

// A new tuning field has to be added here too, or the visitor does not see it.
void ConfigureManager::Reflect(FieldVisitor& v) {
    v.Field("HandBowTime", HandBowTime);
    v.Field("OpenBowTime", OpenBowTime);
    v.Field("BowMoveSpeed", BowMoveSpeed);
    v.Field("ChipsBoomPower", ChipsBoomPower);
    v.Field("ArrowCameraPos_Begin", ArrowCameraPos_Begin);
    v.Field("ArrowCameraRot_Begin", ArrowCameraRot_Begin);
    v.Field("ArrowCameraPos_Fly", ArrowCameraPos_Fly);
    v.Field("ArrowCameraPos_End", ArrowCameraPos_End);
    v.Field("GameZombieDistance_Danger", GameZombieDistance_Danger);
    v.Field("GameZombieDistance_Dead", GameZombieDistance_Dead);
    v.Field("WindInfluence", WindInfluence);
    v.Field("Basic_HP", Basic_HP);
    v.Field("HP_Recover_Time", HP_Recover_Time);
    v.Field("Basic_LuckCount", Basic_LuckCount);
    v.Field("Lcuk_Recover_Time", Lcuk_Recover_Time);
    v.Field("RedPanelTimeMax", RedPanelTimeMax);
    v.Field("RedPanelTimeMin", RedPanelTimeMin);
    v.Field("RedPanelTimeCut", RedPanelTimeCut);
    v.Field("RedPanelOutScale", RedPanelOutScale);
    v.Field("RateUsStageList", RateUsStageList);
    v.Field("UnLockStageList", UnLockStageList);
    v.Field("TimeEquipentStage", TimeEquipentStage);
    v.Field("StageCoinList", StageCoinList);
    v.Field("InterstitialCD", InterstitialCD);
    v.Field("Vibrator0_Time", Vibrator0_Time);
    v.Field("Vibrator1_Time", Vibrator1_Time);
    v.Field("Vibrator2_Time", Vibrator2_Time);
    v.Field("Vibrator3_Time", Vibrator3_Time);
    v.Field("EquipmentDataList", EquipmentDataList);
}

}  // namespace qf
