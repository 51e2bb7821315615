// The match screens as a player sees them, drawn by the real renderer in a window on a private
// Xvfb display: the title screen, a running arrow stage with its HUD, the success and failed
// screens and the offers. Each picture is checked where its main parts should stand, and written
// as a PNG under the test folder (matchui-*.png) to be looked at.
#include "support/MatchScreenshotWorld.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/assets/SceneManager.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "game/data/SaveManager.h"
#include "game/match/DialogBox.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/menus/UINoLivePanel.h"
#include "game/menus/UISupplePanel.h"
#include "game/services/AdsManager.h"
#include "game/shooting/Player.h"
#include "game/world/WorldManager.h"

namespace qf::test {
namespace {

class MatchScreens : public MatchScreenshotWorld {
protected:
    MatchScreens() : MatchScreenshotWorld(Screen::kReferenceWidth, Screen::kReferenceHeight, 1024, 1500) {}

    // A simple range behind the HUD: sky, ground and a target board. It stands in for the game
    // scene's scenery, which is put away.
    void AddRange() {
        if (WorldManager::_inst) WorldManager::_inst->gameObject()->SetActive(false);
        Scene& scene = SceneManager::GetActiveScene();
        Camera* cam = scene.CreateGameObject("Main Camera")->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color(0.45f, 0.7f, 0.95f, 1);
        cam->transform()->SetPosition({0, 6.8f, 0});
        auto box = [&](const char* name, Vector3 at, Vector3 size, Color colour) {
            GameObject* go = scene.CreateGameObject(name);
            go->transform()->SetPosition(at);
            PrimitiveShape shape;
            shape.type = "box";
            shape.size = size;
            go->AddComponent<MeshFilter>()->SetShape(shape);
            go->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Unlit/Color", colour));
        };
        box("Ground", {0, -1, 60}, {200, 2, 200}, Color(0.35f, 0.6f, 0.25f, 1));
        box("Board", {0, 6.8f, 40}, {6, 6, 0.5f}, Color(0.95f, 0.3f, 0.2f, 1));
        box("Bull", {0, 6.8f, 39.6f}, {2, 2, 0.2f}, Color(1, 0.85f, 0.2f, 1));
    }

    Picture Shot(const std::string& name) {
        Step(2);
        Picture p = window.Frame(PictureFile("matchui-" + name));
        EXPECT_FALSE(p.empty());
        return p;
    }

};

TEST_F(MatchScreens, TitleScreen) {
    Seconds(0.5f);
    const Picture p = Shot("title");
    ASSERT_EQ(p.w, Screen::kReferenceWidth);
    // The sky fills the screen, the title is white on it, the target board sits above it.
    EXPECT_GT(p.Share(Rect(0, p.h - 40, p.w, 40), 0x0d, 0x2a, 0x57, 40), 0.8f);
    EXPECT_GT(p.Share(ScreenRect("UIManager/GaGameTitle/Txt_Title"), 255, 255, 255, 30), 0.12f);
    EXPECT_GT(p.Share(ScreenRect("UIManager/GaGameTitle/Img_Target"), 0xff, 0xd2, 0x3f, 40), 0.02f);
    EXPECT_GT(p.Share(ScreenRect("UIManager/GaGameTitle/Img_Target"), 0xe8, 0x4a, 0x3c, 40), 0.05f);
}

TEST_F(MatchScreens, ArrowStageWithItsHud) {
    AddRange();
    root().GaGameTitle->SetActive(false);
    root().Ga_UIMainMenuPanel->SetActive(false);  // as the stage map's Play hides it
    StartStage(Stage(3, 1, 5, 10, 20, 30));
    Seconds(1.6f);
    // The ready banner, gold over the range.
    const Picture ready = Shot("ready");
    EXPECT_GT(ready.Share(ScreenRect("UIManager/ready_go/Ready/Txt"), 0xff, 0xd2, 0x3f, 50), 0.05f);
    Seconds(2.0f);
    gm().SetWind(23, 60);
    Shoot(8);
    panel()->GetScore(9);
    Seconds(0.6f);
    const Picture p = Shot("hud");
    // The world shows through; the mission box, the score bar (gold, part filled), the first star
    // marker (now white) and the shot banner stand on top.
    EXPECT_GT(p.Share(Rect(0, 300, p.w, 200), 0x59, 0x99, 0x40, 40), 0.3f);
    EXPECT_GT(p.Share(ScreenRect(Pve("Ga_MissionData/PointBar/PointMask/PointProfess")), 0xff, 0xd2, 0x3f, 40), 0.5f);
    EXPECT_GT(p.Share(ScreenRect(Pve("Img_GetScoreBG1")), 0xe8, 0x4a, 0x3c, 60), 0.2f);
    EXPECT_GT(p.Share(ScreenRect(Pve("WindPanel/Txt_WindForce")), 255, 255, 255, 30), 0.05f);
}

TEST_F(MatchScreens, SuccessScreen) {
    root().GaGameTitle->SetActive(false);
    StartStage(Stage(2, 1, 5, 10, 20, 30));
    PassReadyGo();
    Shoot(10);
    Shoot(10);
    Shoot(10);
    PassGameEnd();
    Click(Pve("ResultPanel/SuccessPanel"));
    Seconds(1.0f);
    const Picture p = Shot("success");
    EXPECT_GT(p.Share(ScreenRect(Pve("ResultPanel/SuccessPanel/SP_BG/ImgSP_Star")), 0xff, 0xc0, 0x20, 60), 0.15f);
    EXPECT_GT(p.Share(ScreenRect(Pve("ResultPanel/SuccessPanel/SP_BG/BtnSP_Next")), 0x5d, 0xc7, 0x42, 50), 0.3f);
    EXPECT_GT(p.Share(ScreenRect(Pve("ResultPanel/SuccessPanel/SP_BG/BtnSP_Menu")), 0x46, 0xa4, 0xf0, 50), 0.3f);
}

TEST_F(MatchScreens, FailedScreenPauseAndOffers) {
    root().GaGameTitle->SetActive(false);
    StartStage(Stage(2, 1, 1, 10, 20, 30));
    PassReadyGo();
    Click(Pve("BtnReturnMenu"));
    Step();
    const Picture pause = Shot("pause");
    EXPECT_GT(pause.Share(ScreenRect(Pve("GaWatchVideoForHelp/WV_BG/WV_Btn_Leave")), 0xe8, 0x50, 0x3c, 60), 0.3f);
    Click(Pve("GaWatchVideoForHelp/WV_BG/WV_Btn_Resume"));

    AdsManager::_rewardedVideoAvailability = true;
    save().SetPlayerDiamond(25);
    Shoot(4);
    const Picture supply = Shot("supply");
    EXPECT_TRUE(Showing("UIManager/UISupplePanel/This_Ga"));
    EXPECT_GT(supply.Share(ScreenRect("UIManager/UISupplePanel/This_Ga/Img_BG/BtnBuy"), 0xf8, 0xa0, 0x30, 60), 0.3f);
    EXPECT_GT(supply.Share(ScreenRect("UIManager/UISupplePanel/This_Ga/Img_BG/BtnWV"), 0x5d, 0xc7, 0x42, 50), 0.3f);
    Click("UIManager/UISupplePanel/This_Ga/Img_BG/BtnClose");
    PassGameEnd();
    const Picture failed = Shot("failed");
    EXPECT_GT(failed.Share(ScreenRect(Pve("ResultPanel/FailedPanel/FP_BG/Txt_Failed")), 0xe8, 0x4a, 0x3c, 50), 0.1f);
    EXPECT_GT(failed.Share(ScreenRect(Pve("ResultPanel/FailedPanel/FP_BG/BtnFP_Retry")), 0x5d, 0xc7, 0x42, 50), 0.3f);

    save().playerData.NowHP(-save().playerData.NowHP());
    Click(Pve("ResultPanel/FailedPanel/FP_BG/BtnFP_Retry"));
    const Picture noLive = Shot("nolive");
    EXPECT_TRUE(Showing("UIManager/UINoLivePanel/This_Ga"));
    EXPECT_GT(noLive.Share(ScreenRect("UIManager/UINoLivePanel/This_Ga/Img_BG/Img_Icon"), 0xff, 0xc8, 0x30, 70), 0.1f);
}

TEST_F(MatchScreens, DeveloperPanelAndMessageBox) {
    root().GaGameTitle->SetActive(false);
    root().GMPanel->SetActive(true);
    Click("UIManager/GMPanel/Img_BG/BtnNoWind");
    const Picture gm = Shot("developer");
    EXPECT_GT(gm.Share(ScreenRect("UIManager/GMPanel/Img_BG/BtnNoWind/ChooseNoWind"), 0x7b, 0xe0, 0x5a, 60), 0.1f);
    root().GMPanel->SetActive(false);

    auto* box = Find("UIManager/DialogBox")->GetComponent<DialogBox>();
    box->SetDialogBox({"Leave this stage? Your score will be lost.", "LEAVE", "STAY", [](int) {}});
    const Picture two = Shot("dialog");
    EXPECT_GT(two.Share(ScreenRect("UIManager/DialogBox/ImgDialogBoxBG/Btn_A"), 0x5d, 0xc7, 0x42, 50), 0.3f);
    EXPECT_GT(two.Share(ScreenRect("UIManager/DialogBox/ImgDialogBoxBG/Btn_B"), 0xe8, 0x50, 0x3c, 60), 0.3f);
    EXPECT_GT(two.Share(ScreenRect("UIManager/DialogBox/ImgDialogBoxBG/Txt_Title"), 0x1b, 0x28, 0x36, 40), 0.02f);
}

}  // namespace
}  // namespace qf::test
