/*
 * Runs the GameScene inside the test process with faked outside services, partly through the
 * driver's JSON commands and partly by direct calls. SetUp resets process-wide state, installs the
 * fakes and loads the scene; tests then find objects by path, act on them and step frames, and
 * TearDown undoes the globals. Several helpers step frames themselves, so the scene may have moved
 * on when they return.
 */
#include "support/MatchUIWorld.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/Window.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/NotificationsFake.h"
#include "engine/services/PreferenceStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/audio/AudioManager.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/services/AdsManager.h"
#include "game/shooting/Player.h"
#include "support/GameDataWorld.h"
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace qf::test {

void MatchUIWorld::SetUp() {
    directory = MakeTestDirectory(CurrentTestName());
    DataDirectory::Set(directory);
    // A fixed clock here and a fixed random seed below let a test start from the same state on
    // each run.
    Clock::Set(DateTime::FromParts(2026, 3, 10, 12, 0, 0));
    Time::Reset();
    Time::SetTimeScale(1);
    Input::Reset();
    UIEvents::Reset();
    Tweens::KillAll();
    Random::Seed(7);
    // The screen is the fixture's size, or the window's when a screenshot test opened one.
    if (!Window::isOpen()) Screen::SetSize(screenWidth, screenHeight);
    DataDirectory::Set(directory);
    PreferenceStore::SetCurrent(PreferenceStore::Open(directory + "/prefs.db"));
    auto capture = std::make_unique<AnalyticsCapture>();
    // As with the other fakes below, the raw pointer is kept for the tests while the service takes
    // ownership, so it must not be used after TearDown.
    analytics = capture.get();
    Analytics::SetCurrent(std::move(capture));
    Notifications::SetCurrent(std::make_unique<NotificationsFake>());
    auto fake = std::make_unique<RewardedVideoFake>(true);
    video_ = fake.get();
    RewardedVideo::SetCurrent(std::move(fake));
    auto picker = std::make_unique<PicturePickerFake>();
    picker_ = picker.get();
    PicturePicker::SetCurrent(std::move(picker));
    auto urls = std::make_unique<UrlOpenerFake>();
    urls_ = urls.get();
    UrlOpener::SetCurrent(std::move(urls));
    // A static member outlives the scene, so an earlier test's value has to be cleared by hand.
    AdsManager::_rewardedVideoAvailability = false;
    // MatchLinks now points at this fixture's member, so TearDown has to unhook it before the
    // fixture is destroyed.
    MatchLinks::Install(&menus);
    SceneManager::SetDeterministicLoading(true);
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("GameScene"));
    // SaveManager exists only after a frame has run, so the checks come after this step.
    Step();
    ASSERT_TRUE(UIManager::_inst);
    ASSERT_TRUE(GameManager::_inst);
    ASSERT_TRUE(SaveManager::_inst);
}

void MatchUIWorld::TearDown() {
    // The scene goes before the services, so that components being destroyed still find them
    // installed.
    SceneManager::Reset();
    Tweens::KillAll();
    // Time scale and frame rate are process-wide; what the scene set would otherwise carry over
    // into the next test.
    Time::SetTimeScale(1);
    Time::SetTargetFrameRate(-1);
    MatchLinks::Install(nullptr);
    SceneManager::SetDeterministicLoading(false);
    RewardedVideo::SetCurrent(nullptr);
    PicturePicker::SetCurrent(nullptr);
    UrlOpener::SetCurrent(nullptr);
    Notifications::SetCurrent(nullptr);
    Analytics::SetCurrent(nullptr);
    PreferenceStore::SetCurrent(nullptr);
    DataDirectory::Reset();
    Clock::Release();
    UIEvents::Reset();
    Input::Reset();
    DataDirectory::Reset();
}

// Models closing and reopening the game over the same prefs.db. The clock, the random seed and the
// fakes are not set up again, so analytics events captured before the restart still count.
void MatchUIWorld::Restart() {
    SceneManager::Reset();
    Tweens::KillAll();
    // Lets go of the old store first; with the next call alone, the file would be opened a second
    // time while the old store was still current.
    PreferenceStore::SetCurrent(nullptr);
    PreferenceStore::SetCurrent(PreferenceStore::Open(directory + "/prefs.db"));
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("GameScene"));
    Step();
    ASSERT_TRUE(UIManager::_inst);
    ASSERT_TRUE(SaveManager::_inst);
}

void MatchUIWorld::Step(int frames, float dt) {
    driver.Step(frames, dt);
}

void MatchUIWorld::Seconds(float seconds) {
    // Rounded up to whole frames of 1/30 s, so 1.8 s gives 54 frames. The small subtraction keeps
    // a product that float error puts a hair above 54 from becoming 55.
    const int frames = static_cast<int>(std::ceil(seconds * 30.0f - 1e-3f));
    Step(frames, 1.0f / 30.0f);
}

bool MatchUIWorld::Click(const std::string& path) {
    const Json answer = driver.Handle({{"cmd", "click"}, {"path", path}});
    // A missing "ok" counts as a refusal. The result is also returned, so a test can stop early.
    EXPECT_TRUE(answer.value("ok", false)) << answer.dump();
    return answer.value("ok", false);
}

// Tells whether a tap at the widget's centre would reach it: it must be active, not collapsed, and
// the widget found at that point must belong to its own branch, such as a button's label. A panel
// that takes the tap instead makes this false.
bool MatchUIWorld::Tappable(const std::string& path) {
    GameObject* widget = Find(path);
    if (!widget || !widget->activeInHierarchy()) return false;
    if (Graphic* g = widget->GetComponent<Graphic>(); g && g->IsCollapsed()) return false;
    GameObject* hit = UIEvents::WidgetAt(UI::RectOf(widget)->GetScreenRect().center());
    return hit && hit->transform()->IsChildOf(widget->transform());
}

GameObject* MatchUIWorld::Find(const std::string& path) { return SceneManager::GetActiveScene().Find(path); }

Rect MatchUIWorld::ScreenRect(const std::string& path) {
    GameObject* go = Find(path);
    EXPECT_NE(go, nullptr) << path;
    // A missing object has already failed the test; the empty Rect lets the remaining checks run.
    return go ? UI::RectOf(go)->GetScreenRect() : Rect();
}

// Walks the active objects under root and checks that each visible graphic lies inside bounds and
// that text fits its own box. atLeast keeps the test from passing merely because nothing was
// shown.
void MatchUIWorld::ExpectShownWithin(const std::string& root, const Rect& bounds, int atLeast) {
    GameObject* top = Find(root);
    ASSERT_NE(top, nullptr) << root;
    int checked = 0;
    std::vector<Transform*> todo{top->transform()};
    while (!todo.empty()) {
        Transform* t = todo.back();
        todo.pop_back();
        // Skips the whole subtree, as children of an inactive object cannot be active in the
        // hierarchy.
        if (!t->gameObject()->activeInHierarchy()) continue;
        for (Transform* c : t->children()) todo.push_back(c);
        Graphic* g = t->gameObject()->GetComponent<Graphic>();
        // What cannot be seen may lie anywhere. The children are already queued, so they are
        // checked even when their parent is skipped.
        if (!g || g->color.a <= 0.01f || !g->enabled()) continue;
        const Rect r = UI::RectOf(t->gameObject())->GetScreenRect();
        if (r.width < 1 || r.height < 1) continue;
        ++checked;
        const std::string what = t->Path();
        // The margin absorbs rounding: with bounds.x at 0, an edge at -1 passes and one at -2
        // fails.
        EXPECT_GE(r.x, bounds.x - 1.5f) << what;
        EXPECT_GE(r.y, bounds.y - 1.5f) << what;
        EXPECT_LE(r.xMax(), bounds.xMax() + 1.5f) << what;
        EXPECT_LE(r.yMax(), bounds.yMax() + 1.5f) << what;
        if (auto* text = dynamic_cast<Text*>(g); text && !text->text.empty()) {
            const Rect local = UI::RectOf(t->gameObject())->rect();
            // Only text allowed to overflow sideways can be too wide; wrapped text shows its
            // excess as height, checked below.
            if (text->horizontalOverflow == HorizontalWrapMode::Overflow) {
                EXPECT_LE(text->preferredWidth(), local.width + 2.0f) << what << ": \"" << text->text << "\"";
            }
            EXPECT_LE(text->preferredHeight(), local.height + 2.0f) << what << ": \"" << text->text << "\"";
        }
    }
    EXPECT_GE(checked, atLeast) << root;
}

// Says only that the object and its parents are active; it may still be covered, which Tappable
// tests.
bool MatchUIWorld::Showing(const std::string& path) {
    GameObject* go = Find(path);
    return go && go->activeInHierarchy();
}

UIManager& MatchUIWorld::root() { return *UIManager::_inst; }
SaveManager& MatchUIWorld::save() { return *SaveManager::_inst; }
// May be null, so callers check it, while root() and save() need a loaded scene.
UIPVEFightPanel* MatchUIWorld::panel() { return UIPVEFightPanel::_inst.get(); }

std::string MatchUIWorld::Pve(const std::string& part) { return "UIManager/UIPVEFightPanel/" + part; }

StageData MatchUIWorld::Stage(int id, int type, int arrows, int star1, int star2, int star3, int timeLimit) {
    StageData d;
    d.StageID = id;
    d.StageType = type;
    d.StageMap = 1;
    d.ArrowNumber = arrows;
    d.Star1 = star1;
    d.Star2 = star2;
    d.Star3 = star3;
    d.TimeLimit = timeLimit;
    return d;
}

GameManager& MatchUIWorld::gm() { return *GameManager::_inst; }
Player& MatchUIWorld::rig() { return *Player::_inst; }

void MatchUIWorld::StartStage(const StageData& stage) {
    // As the stage map's Play does: the main menu (shown again behind every result) hides first.
    if (UIManager* ui = UIManager::_inst.get(); ui && ui->Ga_UIMainMenuPanel) ui->Ga_UIMainMenuPanel->SetActive(false);
    gm().GameStart_PVE(stage);
    ASSERT_TRUE(UIPVEFightPanel::_inst);
}

// Hands the score straight to the panel with no arrow flying, then runs 54 frames for its effects
// to play out. Loose makes a real shot.
void MatchUIWorld::Shoot(int score) {
    ASSERT_NE(panel(), nullptr);
    panel()->GetScore(score);
    Seconds(1.8f);
}

Json MatchUIWorld::Send(const Json& command) {
    Json answer = driver.Handle(command);
    // An answer without "ok" fails too, since the lookup then yields null, which is not equal to
    // true.
    EXPECT_EQ(answer["ok"], true) << command << " -> " << answer;
    return answer;
}

Json MatchUIWorld::Rig(const std::string& field) {
    return Send({{"cmd", "get"}, {"path", "Player"}, {"component", "Player"}, {"field", field}})["value"];
}

// Tests the condition before each batch of 5 frames, so one that already holds costs no frames and
// a change is noticed up to 5 frames late. A limit that is not a multiple of 5 is rounded up: 12
// runs 15 frames. The last check covers the final batch.
bool MatchUIWorld::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; i += 5) {
        if (done()) return true;
        Step(5);
    }
    return done();
}

void MatchUIWorld::PointerInTheMiddle(const char* action) {
    Send({{"cmd", "pointer"}, {"action", action}, {"x", Screen::width() / 2.0f}, {"y", Screen::height() / 2.0f}});
}

// Waits for playerState 0 before pressing and for 2 afterwards. The pointer is still down on
// return, so the caller has to send "up".
bool MatchUIWorld::DrawToAim() {
    if (!StepUntil([&] { return Rig("playerState") == 0 && rig().enabled(); }, 600)) return false;
    PointerInTheMiddle("down");
    return StepUntil([&] { return Rig("playerState") == 2; }, 300);
}

// Shifts the aim so that the target's screen position falls on m_pos1. The pixel gap is divided by
// the screen size: on a screen 1000 wide, a target 100 to the right with a shift of 0.2 gives 0.3.
bool MatchUIWorld::AimAt(const std::string& path) {
    const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
    Step(2);
    const Json scope = Rig("m_pos1");
    const Json onScreen = Send({{"cmd", "find"}, {"path", path}})["screen"];
    // Without a screen position for the target, the aim is left as it was.
    if (!onScreen.is_array()) return false;
    const Json shift = Rig("shift");
    const float sx = shift[0].get<float>() + (onScreen[0].get<float>() - scope[0].get<float>()) / width;
    const float sy = shift[1].get<float>() + (onScreen[1].get<float>() - scope[1].get<float>()) / height;
    Send({{"cmd", "set"}, {"path", "Player"}, {"component", "Player"}, {"value", {{"shift", {sx, sy}}, {"Pos_Axis", {0, 0}}}}});
    Step(3);
    return true;
}

bool MatchUIWorld::Loose(const std::string& path) {
    // The draw must come first, as AimAt corrects the aim while the pointer is held. If AimAt
    // fails, the pointer stays down.
    if (!DrawToAim() || !AimAt(path)) return false;
    PointerInTheMiddle("up");
    return true;
}

void MatchUIWorld::WatchVideoToTheEnd() {
    video().Send(RewardedVideoEvent::Opened);
    video().Send(RewardedVideoEvent::Rewarded);
    video().Send(RewardedVideoEvent::Closed);
    Step();
}

int MatchUIWorld::CueCount(AudioEnum cue) const {
    if (!AudioManager::_inst) return 0;
    const std::string name = AudioCueName(cue);
    int n = 0;
    // A sound being destroyed can still be among the children, so it is left out of the count.
    for (Transform* child : AudioManager::_inst->transform()->children())
        if (child->gameObject()->name() == name && !child->gameObject()->isDestroying()) ++n;
    return n;
}

bool MatchUIWorld::Logged(const std::string& text) const { return log.Contains(text); }

// Counts from SetUp on, as Restart keeps the same capture.
int MatchUIWorld::Events(const std::string& name) const {
    int n = 0;
    for (const auto& e : analytics->events)
        if (e.name == name) ++n;
    return n;
}

}  // namespace qf::test
