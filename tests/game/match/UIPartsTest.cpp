// The small UI parts of the game scene: the message box, the press effect of buttons, a widget that
// lets touches through, and the driver's click on widgets.
#include "support/MatchUIWorld.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/assets/SceneManager.h"
#include "engine/ui/UI.h"
#include "game/match/DialogBox.h"
#include "game/match/TouchIgnore.h"
#include "game/match/UIManager.h"
#include <nlohmann/json.hpp>

namespace qf::test {
namespace {

// Drives small interface parts inside the fixture's game world. Set-up hides the title and finds
// the message box; Open fills that box with a callback which appends each answer to a list, and
// the tests compare that list with what they clicked. Clicks go through the Click helper or as
// JSON commands to the driver, whose reply shows why a click was refused.
class UIParts : public MatchUIWorld {
protected:
    // The base set-up comes first because root() and Find need its world. A failed ASSERT_NE here
    // makes gtest skip the test body, so no test runs with a null box.
    void SetUp() override {
        MatchUIWorld::SetUp();
        root().GaGameTitle->SetActive(false);
        Step();
        box = Find("UIManager/DialogBox")->GetComponent<DialogBox>();
        ASSERT_NE(box, nullptr);
    }
    // The callback captures the fixture, and answers pile up over repeated calls in one test,
    // which is why the loop below reads only the last one.
    void Open(const std::string& a, const std::string& b) {
        box->SetDialogBox({"Leave the stage?", a, b, [this](int answer) { answers.push_back(answer); }});
        Step();
    }
    static constexpr const char* kBox = "UIManager/DialogBox/ImgDialogBoxBG/";
    DialogBox* box = nullptr;
    std::vector<int> answers;
};

TEST_F(UIParts, TheMessageBoxAnswersWithTheButtonPressed) {
    // Closing the box counts as the second answer: Btn_Close gives 2, just like Btn_B.
    struct Case {
        const char* button;
        int answer;
    } cases[] = {{"Btn_A", 1}, {"Btn_B", 2}, {"Btn_Close", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Open("YES", "NO");
        EXPECT_TRUE(Showing("UIManager/DialogBox"));
        EXPECT_EQ(box->Txt_Title->text, "Leave the stage?");
        EXPECT_EQ(Find(std::string(kBox) + "Btn_A/Txt_BtnA")->GetComponent<Text>()->text, "YES");
        EXPECT_EQ(Find(std::string(kBox) + "Btn_B/Txt_BtnB")->GetComponent<Text>()->text, "NO");
        // Taken anew in each round, so cues from earlier buttons don't count: the check asks for
        // exactly one more.
        const int sounds = CueCount(AudioEnum::按钮音效1);
        Click(std::string(kBox) + c.button);
        EXPECT_EQ(answers.back(), c.answer);
        EXPECT_FALSE(Showing("UIManager/DialogBox"));
        Step();
        EXPECT_EQ(CueCount(AudioEnum::按钮音效1), sounds + 1);
    }
    // Anything else answers 0 and plays nothing.
    Open("YES", "NO");
    const int sounds = CueCount(AudioEnum::按钮音效1);
    // The root object is none of the box's buttons, so the handler is called directly. The box
    // must still close and still call back, with 0.
    box->Type_A_BtnClick(root().gameObject());
    EXPECT_EQ(answers.back(), 0);
    EXPECT_FALSE(Showing("UIManager/DialogBox"));
    // Gives a wrongly requested cue a frame to be counted before the total is compared.
    Step();
    EXPECT_EQ(CueCount(AudioEnum::按钮音效1), sounds);
}

TEST_F(UIParts, AMessageBoxWithoutASecondAnswerShowsOneCentredButton) {
    // The empty second label is what selects the one-button layout.
    Open("OK", "");
    EXPECT_FALSE(Showing(std::string(kBox) + "Btn_B"));
    EXPECT_FALSE(Showing(std::string(kBox) + "Btn_B/Txt_BtnB"));
    EXPECT_EQ(box->Txt_Title->transform()->localPosition(), Vector3(0, 20, 0));
    EXPECT_EQ(box->Btn_A->transform()->localPosition(), Vector3(0, -125, 0));
    EXPECT_EQ(UI::RectOf(box->Btn_A->gameObject())->rect().size(), Vector2(120, 80));
    EXPECT_EQ(box->ImgDialogBoxBG->transform()->localScale(), Vector3(1));
    EXPECT_TRUE(Tappable(std::string(kBox) + "Btn_A"));
    Click(std::string(kBox) + "Btn_A");
    // Comparing the whole list also catches a callback that runs twice.
    EXPECT_EQ(answers, std::vector<int>{1});

    // An empty first label hides the label, not the button.
    Open("", "");
    EXPECT_TRUE(Showing(std::string(kBox) + "Btn_A"));
    EXPECT_FALSE(Showing(std::string(kBox) + "Btn_A/Txt_BtnA"));
}

TEST_F(UIParts, ButtonsGrowUnderThePointerAndShrinkWhilePressed) {
    Open("YES", "NO");
    Transform* button = box->Btn_A->transform();
    const Vector2 at = UI::RectOf(button->gameObject())->GetScreenRect().center();
    auto pointer = [&](const char* action, Vector2 p) {
        driver.Handle({{"cmd", "pointer"}, {"action", action}, {"x", p.x}, {"y", p.y}});
        Step();
    };
    pointer("move", at);
    EXPECT_FLOAT_EQ(button->localScale().x, 1.05f);
    pointer("down", at);
    EXPECT_FLOAT_EQ(button->localScale().x, 0.95f);
    pointer("up", at);
    // After release the scale is 1, not the hover value 1.05, although the pointer is still over
    // the button.
    EXPECT_FLOAT_EQ(button->localScale().x, 1.0f);
    // Hovers again first, so that the next move really leaves the button.
    pointer("move", at);
    pointer("move", Vector2(5, 5));
    EXPECT_FLOAT_EQ(button->localScale().x, 1.0f);
}

TEST_F(UIParts, AWidgetThatIgnoresTouchesLetsThemThrough) {
    Open("YES", "NO");
    Scene& scene = SceneManager::GetActiveScene();
    GameObject* veil = UI::CreateWidget(scene, "Veil", box->ImgDialogBoxBG->transform());
    UI::RectOf(veil)->Stretch();
    // The Image makes the stretched veil a touch target; at an alpha of 0.2 it still blocks the
    // button beneath.
    veil->AddComponent<Image>()->color = Color(1, 1, 1, 0.2f);
    const Json covered = driver.Handle({{"cmd", "click"}, {"path", std::string(kBox) + "Btn_A"}});
    // The default of true makes a reply without "ok" fail the check.
    EXPECT_FALSE(covered.value("ok", true));
    EXPECT_NE(covered.value("error", "").find("covered"), std::string::npos) << covered;
    EXPECT_TRUE(answers.empty());

    // Nothing else about the veil changes, so the click now getting through is due to this
    // component.
    veil->AddComponent<TouchIgnore>();
    Click(std::string(kBox) + "Btn_A");
    EXPECT_EQ(answers, std::vector<int>{1});
}

TEST_F(UIParts, TheDriversClickRefusesWhatAPlayerCouldNotTap) {
    const Json hidden = driver.Handle({{"cmd", "click"}, {"path", "UIManager/GMPanel/Img_BG/BtnGMClose"}});
    EXPECT_FALSE(hidden.value("ok", true));
    const Json missing = driver.Handle({{"cmd", "click"}, {"path", "UIManager/NoSuchButton"}});
    EXPECT_FALSE(missing.value("ok", true));
    root().GMPanel->SetActive(true);
    Step();
    const Json shown = driver.Handle({{"cmd", "click"}, {"name", "BtnGMClose"}});
    // The click was sent by bare name; the reply gives the full path of the widget that was found.
    EXPECT_EQ(shown.value("clicked", ""), "UIManager/GMPanel/Img_BG/BtnGMClose") << shown;
    EXPECT_FALSE(Showing("UIManager/GMPanel"));
}

}  // namespace
}  // namespace qf::test
