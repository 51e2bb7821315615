// The first-stage lesson in the game scene, passed by real shots: the pointer draws the bow, the
// aim is put where the arrow's path (wind included) meets the board, the pointer lets go and the
// arrow flies and scores as in any stage. A miss sends the lesson back to "press"; the two wind
// notices read 1.5 and 3.0; the last tap pays the lesson once, opens the map on stage 2 and the
// lesson never comes back, also after a restart.
#include "game/menus/StageMapWorld.h"
#include "../services/ScriptedServer.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/services/DataDirectory.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "game/autoplay/AutoPlayAim.h"
#include "game/menus/UITutorialPanel.h"
#include "game/runtime/ConfigureManager.h"
#include "game/services/ServerPost.h"
#include "game/shooting/Player.h"
#include "game/targets/TargetPrefab.h"
#include "support/GameDataWorld.h"
#include "support/WaitFor.h"
#include <fstream>
#include <functional>
#include <vector>

namespace qf::test {
namespace {

class Tutorial : public StageMapWorld {
protected:
    UITutorialPanel& lesson() { return *UITutorialPanel::_inst; }
    TutorialState State() { return UITutorialPanel::_inst ? lesson().tutorialState : TutorialState{0}; }

    bool StepUntil(const std::function<bool()>& done, int maxFrames = 900) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    void Pointer(const char* action) { driver.Handle({{"cmd", "pointer"}, {"action", action}, {"x", 384}, {"y", 480}}); }
    void Tap() {
        Pointer("down");
        Step();
        Pointer("up");
        Step();
    }

    // The centre of the bullseye's collider of the first standing board.
    static bool Bullseye(Vector3& point) {
        for (const Ref<TargetPrefab>& t : GameManager::_inst->TargetList) {
            if (!t || t->Shooted) continue;
            Transform* bull = t->transform()->Find("10");
            if (!bull) continue;
            std::vector<Collider*> colliders;
            bull->gameObject()->GetComponentsInChildren(colliders);
            for (Collider* c : colliders) {
                point = c->bounds().center;
                return true;
            }
        }
        return false;
    }

    // One shot: draw, hold the aim where the arrow's path meets `point` (or far into the sky when
    // `miss`), and let go once the arrow is sure to strike (or to miss); then the flight's end.
    void Shoot(bool miss = false) {
        ASSERT_TRUE(StepUntil([&] { return rig().isActiveAndEnabled() && rig().playerState == PlayerState::Stay; }));
        Pointer("down");
        ASSERT_TRUE(StepUntil([&] { return rig().playerState == PlayerState::Aim; }));
        Vector3 bull;
        ASSERT_TRUE(Bullseye(bull));
        Vector2 bias(0);
        bool ready = false;
        for (int i = 0; i < 60 && !ready; ++i) {
            rig().shift = miss ? Vector2(1.0f, 1.0f) : AutoPlayAim::ShiftFor(rig(), bull) - bias;
            rig().Pos_Axis = Vector2(0);
            Step(3);
            const ShotForecast f = AutoPlayAim::Forecast(rig());
            ready = miss ? f.target == nullptr : f.target != nullptr && f.score >= 5;
            if (!miss) bias = AutoPlayAim::ShiftFor(rig(), AutoPlayAim::NearestOnPath(rig(), bull)) - rig().shift;
        }
        ASSERT_TRUE(ready) << "the aim found no line " << (miss ? "past" : "onto") << " the board";
        Pointer("up");
        ASSERT_TRUE(StepUntil([&] { return rig().playerState == PlayerState::WaitForEnd; }, 60));
        ASSERT_TRUE(StepUntil([&] { return rig().playerState == PlayerState::Stay; }));
        Step(2);
    }
    std::string WindText() { return lesson().GaWind->transform()->Find("Txt_WindForce")->gameObject()->GetComponent<Text>()->text; }
    std::vector<std::string> GuideEvents() {
        std::vector<std::string> out;
        for (const auto& e : analytics->events)
            if (e.name.rfind("Guide_", 0) == 0) out.push_back(e.name);
        return out;
    }
};

TEST_F(Tutorial, TheLessonPassedByRealShotsPaysOnceAndIsSkippedOnTheNextLaunch) {
    const int coins = save().playerData.PlayerMoney;
    const int energy = Energy();
    LeaveTitle();
    ASSERT_TRUE(UITutorialPanel::_inst);
    EXPECT_EQ(panel()->transform()->localScale(), Vector3(0));  // the lesson covers the hidden HUD
    Step();
    EXPECT_EQ(State(), TutorialState::初始);
    EXPECT_TRUE(Showing("UIManager/UITutorialPanel/Ga_Top"));
    EXPECT_EQ(lesson().Txt_TopMessage->text, "Hi there!\nLet's learn how to <color=#ff0000>shoot an arrow</color>");
    PassReadyGo();
    EXPECT_EQ(State(), TutorialState::准备点击);
    EXPECT_TRUE(Showing("UIManager/UITutorialPanel/Ga_Press"));
    EXPECT_EQ(panel()->NowArrows, panel()->MaxArrows * 1000);
    EXPECT_EQ(panel()->Star1_Need, 100000);

    // A miss: back to "press", the hint shows again.
    Shoot(true);
    EXPECT_EQ(State(), TutorialState::准备点击);
    EXPECT_TRUE(Showing("UIManager/UITutorialPanel/Ga_Press"));
    // A hit: the light wind.
    Shoot();
    ASSERT_EQ(State(), TutorialState::显示风量1);
    EXPECT_EQ(WindText(), "1.5");
    EXPECT_EQ(rig().WindPower, 15.0f);
    EXPECT_EQ(rig().WindJD, 270.0f);
    EXPECT_FALSE(rig().enabled());
    EXPECT_EQ(lesson().Txt_Wind->text, "Take care of the wind\nTap to continue");
    // A tap flies the indicator home; a second tap on the way does nothing.
    Tap();
    Tap();
    Seconds(0.3f);
    EXPECT_EQ(State(), TutorialState::显示风量1);
    Seconds(0.5f);
    ASSERT_EQ(State(), TutorialState::第一箭);
    EXPECT_TRUE(rig().enabled());
    EXPECT_EQ(lesson().Txt_TopMessage->text, "Hit the target twice.");
    EXPECT_EQ(lesson().ImgHit1->color, Color(0, 0, 0, 1));
    EXPECT_EQ(lesson().GaWind->transform()->position(), lesson().GaWindMB->transform()->position());

    Shoot();
    ASSERT_EQ(State(), TutorialState::显示风量2);
    EXPECT_EQ(lesson().ImgHit1->color, Color(1, 1, 1, 1));
    EXPECT_EQ(lesson().ImgHit2->color, Color(0, 0, 0, 1));
    EXPECT_EQ(WindText(), "3.0");
    EXPECT_EQ(lesson().Txt_Wind->text, "Even Bigger wind\nTap to continue");
    Tap();
    Seconds(0.7f);
    ASSERT_EQ(State(), TutorialState::第二箭);
    Shoot();
    ASSERT_EQ(State(), TutorialState::通过);
    EXPECT_TRUE(Showing("UIManager/UITutorialPanel/ImgPass"));
    EXPECT_FALSE(Showing("UIManager/UITutorialPanel/Ga_Top"));
    EXPECT_FALSE(rig().enabled());
    EXPECT_FALSE(save().IsPassTutorial);

    // The last tap: the flash, then the lesson is passed and the map opens on stage 2.
    Tap();
    Seconds(1.4f);
    EXPECT_TRUE(save().IsPassTutorial);
    EXPECT_EQ(save().playerData.PlayerMoney,
              coins + static_cast<int>(ConfigureManager::Current().StageCoinList[0].z));
    EXPECT_EQ(save().playerData.ChallengeMissionData, (std::map<int, int>{{1, 3}}));
    EXPECT_FALSE(UITutorialPanel::_inst);
    EXPECT_FALSE(gm().OnceGameStart);
    EXPECT_TRUE(Showing("UIManager/UIMainMenuPanel"));
    EXPECT_TRUE(Showing(Map("UIStageAreaPanel/ShowMissionDataPanel")));
    EXPECT_EQ(TextOf(Mission("SMD_TxtTitle")), "LEVEL 2");
    EXPECT_TRUE(CuePlayed(AudioEnum::背景音乐));
    EXPECT_EQ(Energy(), energy);
    Seconds(1.2f);
    EXPECT_FALSE(Showing("UIManager/ImgFlash"));
    const std::vector<std::string> guide = GuideEvents();
    const std::vector<std::string> expected = {"Guide_pull",   "Guide_release", "Guide_pull",   "Guide_release",
                                               "Guide_wind",   "Guide_shoot1",  "Guide_shoot2", "Guide_complete"};
    EXPECT_EQ(guide, expected);
    EXPECT_EQ(Events("StageBegin"), 0);

    // The next launch: the title leads to the map, no lesson, nothing paid again.
    const int paid = save().playerData.PlayerMoney;
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("GameScene"));
    Step();
    ASSERT_TRUE(SaveManager::_inst);
    EXPECT_TRUE(save().IsPassTutorial);
    LeaveTitle();
    EXPECT_FALSE(UITutorialPanel::_inst);
    EXPECT_FALSE(gm().OnceGameStart);
    EXPECT_TRUE(Showing(Map("UIStageMainPanel")));
    EXPECT_EQ(save().playerData.PlayerMoney, paid);
    EXPECT_EQ(TextOf(AreaTile(0) + "/Text"), "1/15");
    EXPECT_EQ(TextOf(AreaTile(0) + "/price/Text"), "1/15");
    // Stage 1 played from the map is an ordinary stage now.
    OpenArea(0);
    OpenStage(1);
    Play();
    EXPECT_FALSE(UITutorialPanel::_inst);
    EXPECT_EQ(panel()->transform()->localScale(), Vector3(1));
    EXPECT_EQ(Events("StageBegin"), 1);
}

// The event log hears the lesson's end as the end of a game: section 1, score 3 and the lesson's
// whole seconds.
class TutorialOnline : public Tutorial {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.started());
        Tutorial::SetUp();
        // The world's data directory gets the server's address; the game starts again to read it.
        std::ofstream(DataDirectory::File("server.json")) << R"({"baseUrl": ")" << server.BaseUrl() << R"("})";
        Restart();
        save().SaveUid("u-lesson");
    }
    void TearDown() override {
        WaitFor([] { return MainThreadQueue::Main().Drain(), ServerPost::InFlight() == 0; });
        Tutorial::TearDown();
    }
    std::vector<std::string> Logged(const std::string& event) {
        std::vector<std::string> lines;
        for (const std::string& body : server.Received("/archery/android/log")) {
            const std::string line = nlohmann::json::parse(body).value("log", "");
            if (line.rfind(event + ",", 0) == 0) lines.push_back(line);
        }
        return lines;
    }

    ScriptedServer server;
};

TEST_F(TutorialOnline, TheLessonsEndIsLoggedAsTheEndOfAGame) {
    LeaveTitle();
    PassReadyGo();
    Seconds(2.0f);
    ASSERT_TRUE(UITutorialPanel::_inst);
    lesson().SetTutorialState(TutorialState::通过);
    Tap();
    // The lesson ends when the flash is white (0.25 s, then 1 s), after this many whole seconds.
    const int seconds = static_cast<int>(panel()->OnceTime + 1.25f);
    Seconds(1.4f);
    ASSERT_TRUE(save().IsPassTutorial);
    ASSERT_TRUE(WaitFor([&] { return MainThreadQueue::Main().Drain(), !Logged("EndGame").empty(); }));
    const std::string line = Logged("EndGame").front();
    EXPECT_NE(line.find(",u-lesson,"), std::string::npos) << line;
    const size_t at = line.find(",1,3,");
    ASSERT_NE(at, std::string::npos) << line;
    EXPECT_NEAR(std::stoi(line.substr(at + 5)), seconds, 1) << line;
}

}  // namespace
}  // namespace qf::test
