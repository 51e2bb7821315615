// The built-in player's aim on a real shooting range: the rig from its template, real target
// templates, the catch-all colliders, frames through the game loop and input through Input.
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/platform/GameLoop.h"
#include "engine/services/PreferenceStore.h"
#include "engine/tween/Tweens.h"
#include "game/autoplay/AutoPlayAim.h"
#include "game/data/DataManager.h"
#include "game/match/MatchShootingServices.h"
#include "game/runtime/ConfigureManager.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Player.h"
#include "game/targets/TargetAnimation.h"
#include "game/targets/TargetPrefab.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace qf::test {
namespace {

// At 60 steps a second the frame limits below read as time: 300 frames are 5 s, 600 are 10 s and
// 900 are 15 s. MotionFor must be given the same step as the frame that follows it.
constexpr float kDt = 1.0f / 60.0f;

// Stands in for the match: it keeps each score the shot reports, so a test can wait for the first
// one and also notice a second.
struct ScoreRecorder : MatchShootingServices {
    std::vector<int> scores;
    void ReportPlayerScore(int score) override { scores.push_back(score); }
};

class AimRange : public ::testing::Test {
protected:
    void SetUp() override {
        // Tweens, time, input, clock, preferences and services are static state shared by the
        // whole test process, so they are set afresh before any object of the scene exists.
        Tweens::KillAll();
        Time::Reset();
        Input::Reset();
        Clock::Set(DateTime::FromParts(2026, 3, 10, 12, 0, 0));
        PreferenceStore::SetCurrent(PreferenceStore::InMemory());
        // Installed before the rig is created, so the player and its arrows report to the recorder
        // from the start.
        ShootingServices::Install(&services);
        Resources::SetRoot(QF_ASSETS_DIR);
        Scene& s = SceneManager::SetActiveScene(std::make_unique<Scene>("GameScene"));
        s.CreateGameObject("ConfigureManager")->AddComponent<ConfigureManager>();
        s.CreateGameObject("DataManager")->AddComponent<DataManager>();
        GameObject* rig = Instantiate(Resources::LoadPrefab("Player"));
        ASSERT_NE(rig, nullptr);
        player = rig->GetComponent<Player>();
        // At z = 200 it lies behind the targets of these tests, which stand between z = 25 and z =
        // 85.
        if (GameObject* air = Instantiate(Resources::LoadPrefab("Air"))) air->transform()->SetPosition({0, 0, 200});
        Instantiate(Resources::LoadPrefab("Plane"));
        // The pointer starts at a known place before the first frame. Later positions are made by
        // adding motion to this member, so it has to stay equal to what Input was last given.
        pointer = Vector2(384, 480);
        Input::SetPointerPosition(pointer);
        GameLoop::Frame(kDt);
    }
    void TearDown() override {
        // The scene goes first, while the services, preferences and clock its objects may use are
        // still in place. The services must then be uninstalled, because the recorder is a member
        // of this fixture and dies with it.
        SceneManager::Reset();
        Tweens::KillAll();
        ShootingServices::Install(nullptr);
        PreferenceStore::SetCurrent(nullptr);
        Clock::Release();
        Input::Reset();
        Time::Reset();
    }

    TargetPrefab* Place(const std::string& name, const Vector3& at) {
        GameObject* t = Instantiate(Resources::LoadPrefab(name));
        // An ASSERT macro needs a function returning void, so a failed load is recorded here and
        // null is returned for the caller to check.
        EXPECT_NE(t, nullptr) << name;
        if (!t) return nullptr;
        t->transform()->SetPosition(at);
        // Standing still: this range does not pause the targets around a shot.
        if (auto* motion = t->GetComponent<TargetAnimation>()) {
            // Clears the number and both lists, so that neither a move nor a rotation is left to
            // carry the target away from the point being aimed at.
            motion->AnimationNumber = 0;
            motion->AnimationList_Move.clear();
            motion->AnimationList_Rotate.clear();
        }
        GameLoop::Frame(kDt);
        return t->GetComponent<TargetPrefab>();
    }
    // The world centre of the colliders of a target's part (a ring or a body part).
    static Vector3 PartCentre(TargetPrefab& target, const std::string& path) {
        // Takes the first collider found under the part, as the part's own origin need not lie in
        // the middle of its shape. The origin serves only when there is no collider.
        Transform* part = target.transform()->Find(path);
        EXPECT_NE(part, nullptr) << path;
        std::vector<Collider*> colliders;
        part->gameObject()->GetComponentsInChildren(colliders);
        EXPECT_FALSE(colliders.empty()) << path;
        return colliders.empty() ? part->position() : colliders.front()->bounds().center;
    }

    // Draws to the eye, steers the aim onto `point` through pointer motion, and looses when the
    // forecast strikes `target` (or after `maxFrames`). Returns the forecast at the release.
    ShotForecast AimAndLoose(TargetPrefab* target, const Vector3& point, int best, int maxFrames = 900) {
        Input::PointerDown(0);
        // Steering makes sense only once the bow is in the Aim state, so the button is held until
        // then, for 5 s at most.
        for (int i = 0; i < 300 && player->playerState != PlayerState::Aim; ++i) GameLoop::Frame(kDt);
        EXPECT_EQ(player->playerState, PlayerState::Aim);
        ShotForecast f;
        Vector2 bias(0);
        int settled = 0;
        for (int i = 0; i < maxFrames; ++i) {
            f = AutoPlayAim::Forecast(*player);
            // Counts frames in a row in which the aim stands still; one moving frame sets it back
            // to 0. The forecast is acted on after three still frames, so a good forecast met in
            // passing does not loose the arrow.
            settled = glm::length(player->Pos_Axis) < 1e-7f ? settled + 1 : 0;
            if (settled >= 3) {
                // Leaves before the pointer moves again, so the forecast returned belongs to the
                // very aim that is released.
                if (f.target == target && f.score >= best) break;
                // Measures how far the path strays from the aim at rest. If the point needs a
                // shift of 0.12 and the aim rests there, but the path passes where 0.10 would aim,
                // bias is 0.10 - 0.12 = -0.02. The next wanted shift is then 0.12 + 0.02 = 0.14,
                // which makes up for the miss.
                bias = AutoPlayAim::ShiftFor(*player, AutoPlayAim::NearestOnPath(*player, point)) - player->shift;
            }
            const Vector2 wanted = AutoPlayAim::ShiftFor(*player, point) - bias;
            const Vector2 v = AutoPlayAim::VelocityToward(*player, player->shift, wanted);
            pointer += AutoPlayAim::MotionFor(*player, v, kDt);
            Input::SetPointerPosition(pointer);
            GameLoop::Frame(kDt);
            ++aimFrames;
        }
        Input::PointerUp(0);
        // Waits up to 10 s for the arrow to land and stops at the first score. If none comes, the
        // callers' check for exactly one score fails.
        for (int i = 0; i < 600 && services.scores.empty(); ++i) GameLoop::Frame(kDt);
        return f;
    }

    ScoreRecorder services;
    Player* player = nullptr;
    Vector2 pointer;
    // Counts steering frames alone, not the draw before them or the flight after.
    int aimFrames = 0;
};

TEST_F(AimRange, AStillAimLeadsTheArrowThroughTheAimPointAndTheForecastSaysWhatItScores) {
    TargetPrefab* board = Place("Target_7", {0, 0, 40});
    ASSERT_NE(board, nullptr);
    // The release needs a forecast of at least 10 on this board, so the checks below compare that
    // promise with the score the real arrow reports.
    const ShotForecast f = AimAndLoose(board, PartCentre(*board, "10"), 10);
    EXPECT_EQ(f.target, board);
    EXPECT_EQ(f.score, 10);
    ASSERT_EQ(services.scores.size(), 1u);
    EXPECT_EQ(services.scores[0], 10);
}

struct AimCase {
    const char* name;
    Vector3 at;
    const char* part;  // "" for the target's middle
    float windPower;
    float windAngle;
    int score;
};

class AimCases : public AimRange, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimCases, TheArrowScoresWhatTheForecastPromised) {
    const AimCase c = GetParam();
    // Set before aiming and left alone afterwards, so the forecast and the arrow's flight meet the
    // same wind.
    player->SetWind(c.windPower, c.windAngle);
    TargetPrefab* target = Place(c.name, c.at);
    ASSERT_NE(target, nullptr);
    Vector3 point = *c.part ? PartCentre(*target, c.part) : Vector3(0);
    if (!*c.part) {
        std::vector<Collider*> colliders;
        target->gameObject()->GetComponentsInChildren(colliders);
        ASSERT_FALSE(colliders.empty());
        point = colliders.front()->bounds().center;
    }
    // The case's score is the least the aim will settle for. A higher forecast would also loose
    // the arrow, but the equality check below would then fail, as for Target_25, which must give
    // exactly 5.
    const ShotForecast f = AimAndLoose(target, point, c.score);
    EXPECT_EQ(f.target, target);
    EXPECT_EQ(f.score, c.score);
    ASSERT_EQ(services.scores.size(), 1u);
    EXPECT_EQ(services.scores[0], f.score);
    // 600 frames are 10 s, below the 900 at which AimAndLoose gives up and looses anyway, so an
    // aim that never settles fails here too.
    EXPECT_LT(aimFrames, 600) << "the aim takes too long to settle";
}

INSTANTIATE_TEST_SUITE_P(
    Targets, AimCases,
    ::testing::Values(AimCase{"Target_6", {-3, 0, 30}, "10", 0, 0, 10},
                      AimCase{"Target_11", {4, 0, 60}, "10", 25, 90, 10},
                      AimCase{"Target_7", {0, 0, 85}, "10", 46, 270, 10},
                      AimCase{"Target_1", {2, 0, 25}, "", 12, 60, 10},
                      AimCase{"Target_28", {-3, 0, 45}, "10", 20, 250, 10},
                      AimCase{"Target_25", {3, 0, 50}, "5", 8, 100, 5}),
    [](const auto& info) { return std::string(info.param.name) + "_" + std::to_string(info.index); });

TEST_F(AimRange, TheMotionForAVelocityIsWhatTheRigTurnsIntoThatVelocity) {
    Input::PointerDown(0);
    for (int i = 0; i < 300 && player->playerState != PlayerState::Aim; ++i) GameLoop::Frame(kDt);
    ASSERT_EQ(player->playerState, PlayerState::Aim);
    // The velocities are applied one after another without a reset, so each starts from the aim
    // the last one left. The closing zero shows that the aim can be brought to rest within a
    // single frame.
    for (const Vector2 v : {Vector2(0.001f, 0), Vector2(-0.0004f, 0.0007f), Vector2(0, 0)}) {
        pointer += AutoPlayAim::MotionFor(*player, v, kDt);
        Input::SetPointerPosition(pointer);
        GameLoop::Frame(kDt);
        // The tolerance is 400 times smaller than the smallest nonzero component, 0.0004, so a
        // wrong sign or scale cannot slip through.
        EXPECT_NEAR(player->Pos_Axis.x, v.x, 1e-6f);
        EXPECT_NEAR(player->Pos_Axis.y, v.y, 1e-6f);
    }
    Input::PointerUp(0);
}

}  // namespace
}  // namespace qf::test
