#pragma once
// The game scene with the real bow rig, arrows and targets, played the way a script plays (the
// shots of MatchUIWorld): the pointer goes down and up through the input, so the UI's event routing
// sees it first, as a player's finger; the aim is put on the target through the driver, and the
// arrow reports its score to the HUD.
#include "support/MatchUIWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/assets/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Player.h"
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

namespace qf::test {

class ShootingWorld : public MatchUIWorld {
protected:
    // A stage of one ring board 30 units down the range, without wind.
    static StageData BoardStage(int arrows, int star1, int star2, int star3, int type = 1, int timeLimit = 0) {
        StageData stage = Stage(2, type, arrows, star1, star2, star3, timeLimit);
        stage.TargetContect =
            "Target_7_0_0_30_1_1_1_0_0_[AnimationNumber:0] [IsLoop:False] [LoopIgnore:False] [LoopFromFirst:False] "
            "[IsOverTurn:False] [MoveDistance:0] [MoveTime:0] [MoveSpeed:0] [RollSpeed:0] [RotateSpeed:0] [RotateAngle:0] "
            "[RotateTime:0] [OverTurnTime:0] [StandWaitTime:0] [LieWaitTime:0] [LieTime:0] [RockAngle:0] [RockTime:0] "
            "[RockNumber:0] [JumpDistance:0] [JumpTime:0] [JumpHeight:0] [JumpNumber:0] [BabyOutsideScale:0] "
            "[BabyOutsideScore:0] [BabyLayerNumber:0] [BabyOnceLayerScore:0] [BabyOnceLayerScale:0] [ZombieRandomX:0]";
        return stage;
    }

    void SetUp() override {
        MatchUIWorld::SetUp();
        root().GaGameTitle->SetActive(false);
        Step();
    }
    PlayerState RigState() { return rig().playerState; }
    // A finger at a screen point (the middle of the screen, the open range, by default).
    void Pointer(const char* action) { PointerInTheMiddle(action); }
    void Pointer(const char* action, float x, float y) {
        Send({{"cmd", "pointer"}, {"action", action}, {"x", x}, {"y", y}});
    }
    // A finger on a widget: down at its centre for a few frames, then up, as a player taps it.
    void TapWithFinger(const std::string& path, int holdFrames = 3) {
        GameObject* widget = Find(path);
        ASSERT_NE(widget, nullptr) << path;
        const Vector2 centre = UI::RectOf(widget)->GetScreenRect().center();
        Pointer("down", centre.x, centre.y);
        Step(holdFrames);
        Pointer("up", centre.x, centre.y);
        Step();
    }
    static constexpr const char* kBull = "World/TargetParent/Target_7/10";
    // One arrow into the bullseye; true once the HUD has its score.
    bool ShootTheBull() {
        const int before = panel()->NowPoint;
        const int arrowsBefore = panel()->NowArrows;
        if (!Loose(kBull)) return false;
        return StepUntil([&] { return panel()->NowPoint > before || panel()->NowArrows != arrowsBefore; }, 600);
    }
    // Every arrow in the scene, the template on the bow included.
    std::vector<Arrow*> Arrows() {
        std::vector<Arrow*> all;
        SceneManager::GetActiveScene().ForEachObject([&all](GameObject* go) {
            if (Arrow* a = go->GetComponent<Arrow>(); a && !go->isDestroying()) all.push_back(a);
            return true;
        });
        return all;
    }
    int ArrowsIn(ArrowState state) {
        int n = 0;
        for (Arrow* a : Arrows())
            if (a->arrowState == state && a != rig().ArrowPrefab.get()) ++n;
        return n;
    }
    // The rig as every match and every relive must hand it over: at rest, an arrow on the bow, the
    // looping draw cue silent.
    void ExpectRigAtRest() {
        EXPECT_EQ(RigState(), PlayerState::Stay);
        const Vector3 bow = rig().Ga_Bow->transform()->localPosition();
        EXPECT_NEAR(bow.x, 0.45f, 1e-4f);
        EXPECT_NEAR(bow.y, -0.66f, 1e-4f);
        EXPECT_NEAR(bow.z, 4.138f, 1e-4f);
        ASSERT_TRUE(rig().NowArrow);
        EXPECT_EQ(rig().NowArrow->arrowState, ArrowState::Wait);
        EXPECT_EQ(CueCount(AudioEnum::拉弓音效3), 0) << "the looping draw cue still plays";
        EXPECT_EQ(rig().shift, Vector2(0.0f));
        EXPECT_EQ(rig().Pos_Axis, Vector2(0.0f));
    }
};

}  // namespace qf::test
