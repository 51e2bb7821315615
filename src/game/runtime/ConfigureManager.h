#pragma once
// The editor-set tuning values of the game scene. The game scene file sets them; the defaults
// below are the same values (docs/tuning.md gives the reason for each), so a scene or a test that
// sets nothing plays the tuned game. Code never writes them.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include <vector>

namespace qf {

class ConfigureManager : public Component {
    QF_COMPONENT(ConfigureManager)
public:
    static inline Ref<ConfigureManager> _inst;

    // The scene's tuning values, or the built-in defaults (with one error line) when the scene has
    // no ConfigureManager, so a broken scene still runs.
    static const ConfigureManager& Current();

    // Bow rig.
    float HandBowTime = 1.2f;   // playback-speed factor of the string-drawing hand animation
    float OpenBowTime = 0.2f;   // base seconds of raising the bow, the let-down and the after-shot hand
    float BowMoveSpeed = 0.05f; // how fast the aim follows the finger
    // Target hits.
    float ChipsBoomPower = 3.0f;  // size the burst sphere grows to, shoving a broken target's pieces
    // Arrow camera.
    Vector3 ArrowCameraPos_Begin{0.6f, 7.2f, -1.2f};
    Vector3 ArrowCameraRot_Begin{6.0f, 0.0f, 0.0f};
    Vector3 ArrowCameraPos_Fly{0.35f, 0.3f, -1.8f};
    Vector3 ArrowCameraPos_End{0.9f, 0.5f, -2.6f};
    // Zombie stages: world depths of the red warning and of the player's death.
    int GameZombieDistance_Danger = 30;
    int GameZombieDistance_Dead = 16;
    // Arrow flight.
    float WindInfluence = 2.0f;
    // Energy and luck spins (recovery periods in minutes).
    int Basic_HP = 5;
    int HP_Recover_Time = 10;
    int Basic_LuckCount = 3;
    int Lcuk_Recover_Time = 60;
    // Zombie warning pulse.
    float RedPanelTimeMax = 1.0f;
    float RedPanelTimeMin = 0.25f;
    float RedPanelTimeCut = 0.1f;
    float RedPanelOutScale = 1.0f;
    // Stage lists.
    std::vector<int> RateUsStageList{5, 12, 32, 60};
    std::vector<int> UnLockStageList{3, 6, 9};
    int TimeEquipentStage = 4;
    // Coins for 1, 2 and 3 stars of stage n at index n - 1; its length is the number of stages.
    std::vector<Vector3> StageCoinList = DefaultStageCoins();
    // Carried for the editor; nothing reads them.
    float InterstitialCD = 60.0f;
    int Vibrator0_Time = 20;
    int Vibrator1_Time = 40;
    int Vibrator2_Time = 60;
    int Vibrator3_Time = 100;
    std::vector<Vector3> EquipmentDataList;

    static constexpr int kStageCount = 300;  // the stages the game ships
    static std::vector<Vector3> DefaultStageCoins();

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace qf
