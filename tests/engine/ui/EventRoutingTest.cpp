/*
 * Checks which widget gets the pointer and what follows: hit order among siblings and canvases,
 * bubbling to handlers, button states, and clicks made through the API. Tests place widgets around
 * the canvas centre and drive the pointer with PressAt, MoveTo, ReleaseAt and ClickAt. Handlers
 * append to two lists in the fixture, `log` for Recorder events and `clicks` for button names, so
 * a comparison covers both the receiver and the order.
 */
#include "UITestWorld.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "engine/core/Log.h"
#include <vector>

namespace qf::test {
namespace {

// Records what a widget receives.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
    QF_COMPONENT(Recorder)
public:
    // Borrowed from the fixture, not owned. Events are dropped while it is null.
    std::vector<std::string>* log = nullptr;
    void Note(const char* what) {
        // Entries read "Panel:down", so one shared log shows which widget got which event.
        if (log) log->push_back(gameObject()->name() + ":" + what);
    }
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }
    void OnPointerEnter(const PointerEventData&) override { Note("enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("exit"); }
};

// Refuses every hit, so touches pass through (like a touch-ignoring overlay).
class IgnoreTouches : public Component, public IRaycastFilter {
    QF_COMPONENT(IgnoreTouches)
public:
    bool IsRaycastLocationValid(const Vector2&) const override { return false; }
};

class EventRouting : public UITestWorld {
protected:
    Recorder* Record(GameObject* go) {
        auto* r = go->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    Button* MakeButton(const std::string& name, Vector2 pos, Vector2 size = {200, 100}, Transform* parent = nullptr) {
        Image* img = Box(name, pos, size, parent);
        Button* b = img->gameObject()->AddComponent<Button>();
        // The name is captured by value because the listener outlives this call.
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    std::vector<std::string> log;
    std::vector<std::string> clicks;
};

TEST_F(EventRouting, TheTopmostWidgetTakesTheClick) {
    MakeButton("Under", {0, 0});
    MakeButton("Over", {50, 0});  // later sibling: drawn on top
    // Under spans x from -100 to 100 and Over from -50 to 150, so 40 lies in both and -80 only in
    // Under.
    ClickAt(ScreenPoint({40, 0}));
    ClickAt(ScreenPoint({-80, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under"}));
}

TEST_F(EventRouting, HigherCanvasSortingOrderIsOnTop) {
    GameObject* top = UI::CreateCanvas(scene, "Popup", 10);
    GameObject* other = UI::CreateCanvas(scene, "Hud", 5);
    MakeButton("InPopup", {0, 0}, {200, 100}, top->transform());
    MakeButton("InHud", {0, 0}, {200, 100}, other->transform());
    MakeButton("InMain", {0, 0});
    ClickAt(ScreenPoint({0, 0}));
    top->GetComponent<Canvas>()->sortingOrder = 0;  // now below the HUD, above the main canvas (hierarchy)
    // Popup has dropped from 10 to 0, so Hud, at 5, is now the highest under the pointer.
    ClickAt(ScreenPoint({0, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"InPopup", "InHud"}));
}

TEST_F(EventRouting, ANestedCanvasWithItsOwnOrderRisesAboveLaterSiblings) {
    GameObject* flash = Widget("FlashHolder", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Without overrideSorting a nested canvas keeps its place in the hierarchy, so the later
    // sibling Panel wins the first click.
    Canvas* flashCanvas = flash->AddComponent<Canvas>();
    MakeButton("Flash", {0, 0}, {200, 100}, flash->transform());
    MakeButton("Panel", {0, 0});
    ClickAt(ScreenPoint({0, 0}));
    flashCanvas->overrideSorting = true;
    flashCanvas->sortingOrder = 110;
    // Order 110 now counts on its own, and lifts Flash above Panel although Panel still comes
    // later.
    ClickAt(ScreenPoint({0, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Panel", "Flash"}));
}

TEST_F(EventRouting, ThePointerPassesThroughWidgetsThatRefuseHits) {
    MakeButton("Back", {0, 0});
    Image* label = Box("Label", {0, 0}, {300, 300});
    ClickAt(ScreenPoint({0, 0}));  // the label covers the button
    EXPECT_TRUE(clicks.empty());
    // Taken out of hit testing, the label lets the click through to Back.
    label->raycastTarget = false;
    ClickAt(ScreenPoint({0, 0}));
    // Switched on again so that the next click depends on the filter alone.
    label->raycastTarget = true;
    label->gameObject()->AddComponent<IgnoreTouches>();
    ClickAt(ScreenPoint({0, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Back", "Back"}));
}

TEST_F(EventRouting, CanvasGroupsBlockUnlessTheyLetHitsThrough) {
    MakeButton("Back", {0, 0});
    GameObject* overlay = Widget("Overlay", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    overlay->AddComponent<Image>();
    CanvasGroup* group = overlay->AddComponent<CanvasGroup>();
    Box("OverlayChild", {0, 0}, {100, 100}, overlay->transform());

    group->alpha = 0.5f;  // half seen: in the way
    ClickAt(ScreenPoint({0, 0}));
    EXPECT_TRUE(clicks.empty());
    // The hit goes to the overlay's child, so the group has to let through its whole subtree, not
    // just its own image.
    EXPECT_EQ(UIEvents::WidgetAt(ScreenPoint({0, 0}))->name(), "OverlayChild");

    group->blocksRaycasts = false;
    ClickAt(ScreenPoint({0, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Back"}));
}

// What a fully transparent or fading-out overlay does to the button under it.
TEST_F(EventRouting, TransparentAndFadingOutOverlaysLetThePointerThrough) {
    MakeButton("Back", {0, 0});
    // One overlay state per row. An overlay that blocks leaves `clicks` empty; one that lets the
    // pointer through gives Back its click.
    struct Case {
        const char* what;
        float imageAlpha, groupAlpha;
        float fadeTo;           // < 0: no fade; else a one-second fade of the image toward it
        bool groupFades;        // the fade is the canvas group's
        // When set, the image takes hits even at alpha 0, its own or the group's, and even while
        // fading out.
        bool askForHits;        // raycastWhenInvisible
        bool blocks;
    } cases[] = {
        {"opaque", 1, 1, -1, false, false, true},
        {"image at alpha 0", 0, 1, -1, false, false, false},
        {"group at alpha 0", 1, 0, -1, false, false, false},
        {"image at alpha 0 that asks for hits", 0, 1, -1, false, true, true},
        {"group at alpha 0 over an image that asks for hits", 1, 0, -1, false, true, true},
        {"image fading out", 1, 1, 0, false, false, false},
        {"group fading out", 1, 1, 0, true, false, false},
        {"image fading out that asks for hits", 1, 1, 0, false, true, true},
        {"image fading in", 0.2f, 1, 1, false, false, true},
        {"image fading to half", 1, 1, 0.5f, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks.clear();
        GameObject* overlay = Widget("Overlay", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        Image* image = overlay->AddComponent<Image>();
        CanvasGroup* group = overlay->AddComponent<CanvasGroup>();
        image->color.a = c.imageAlpha;
        group->alpha = c.groupAlpha;
        image->raycastWhenInvisible = c.askForHits;
        // What counts is where the fade is going, not the alpha at the moment: an image at 1
        // fading to 0 lets hits through, while one at 0.2 fading to 1, or at 1 fading to 0.5,
        // still blocks.
        if (c.fadeTo >= 0) {
            if (c.groupFades) UITweens::Fade(group, c.fadeTo, 1.0f);
            else UITweens::Fade(image, c.fadeTo, 1.0f);
            Frame();  // a step of the fade: the overlay is still almost as it was
        }
        ClickAt(ScreenPoint({0, 0}));
        EXPECT_EQ(clicks.empty(), c.blocks);
        // Ends the fade before its target goes away, so the next row starts with no tween running.
        Tweens::KillAll();
        DestroyImmediate(overlay);
    }
}

// A press that comes down on a widget that takes hits belongs to the UI until the next press; game
// code that reads the bare pointer asks Input.
TEST_F(EventRouting, APressThatComesDownOnAWidgetBelongsToTheUI) {
    MakeButton("Back", {0, 0});
    Box("Card", {0, 300}, {200, 100});  // no handler, but it takes hits
    Box("Label", {0, -300}, {200, 100})->raycastTarget = false;
    // The point (300, 0) is on no widget, since Back ends at x = 100. The label is on its point
    // but takes no hits.
    struct Case {
        Vector2 at;
        bool forUI;
    } cases[] = {{{0, 0}, true}, {{0, 300}, true}, {{0, -300}, false}, {{300, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        PressAt(ScreenPoint(c.at));
        EXPECT_EQ(Input::pressBelongsToUI(), c.forUI);
        // A frame without new pointer input must not change the answer while the press is held.
        Frame();
        EXPECT_EQ(Input::pressBelongsToUI(), c.forUI) << "while held";
        ReleaseAt(ScreenPoint(c.at));
        EXPECT_EQ(Input::pressBelongsToUI(), c.forUI) << "in its release";
    }
    // Only the press counts: a finger that came down on the open range stays the game's over a button.
    clicks.clear();
    PressAt(ScreenPoint({300, 0}));
    // The finger now rests on Back, but the press began elsewhere, so neither its owner changes
    // nor does the release count as a click.
    MoveTo(ScreenPoint({0, 0}));
    EXPECT_FALSE(Input::pressBelongsToUI());
    ReleaseAt(ScreenPoint({0, 0}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventRouting, EnterAndExitFollowThePointer) {
    GameObject* a = Box("A", {-200, 0}, {100, 100})->gameObject();
    GameObject* b = Box("B", {200, 0}, {100, 100})->gameObject();
    GameObject* inner = Box("Inner", {0, 0}, {50, 50}, b->transform())->gameObject();
    Record(a);
    Record(b);
    Record(inner);
    MoveTo(ScreenPoint({-200, 0}));
    // B reaches 50 above its centre and Inner only 25, so a point 40 up is on B alone.
    MoveTo(ScreenPoint({200, 40}));  // over B only
    // Moving onto a child does not leave the parent, so the log shows no "B:exit" before
    // "Inner:enter".
    MoveTo(ScreenPoint({200, 0}));   // over Inner, still inside B
    // Leaves both at once, and the inner widget gets its exit first.
    MoveTo(ScreenPoint({0, 500}));   // nothing
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:exit", "B:enter", "Inner:enter", "Inner:exit", "B:exit"}));
}

TEST_F(EventRouting, DownUpAndClickGoToTheHandlerUpTheHierarchy) {
    GameObject* panel = Box("Panel", {0, 0}, {300, 300})->gameObject();
    Box("Icon", {0, 0}, {50, 50}, panel->transform());  // no handler: events bubble to Panel
    Record(panel);
    PressAt(ScreenPoint({0, 0}));
    // The press also brought the pointer onto Panel, so "enter" comes before "down"; here "up"
    // comes before "click".
    ReleaseAt(ScreenPoint({0, 0}));
    // Released elsewhere: no click.
    PressAt(ScreenPoint({0, 0}));
    // Panel reaches only 150 from the centre, so this release is outside it. The exit comes first,
    // and "up" still goes to the widget that was pressed. The second press logged no "enter"
    // because the pointer had never left.
    ReleaseAt(ScreenPoint({0, 400}));
    const std::vector<std::string> expected{"Panel:enter", "Panel:down", "Panel:up", "Panel:click",
                                            "Panel:down", "Panel:exit", "Panel:up"};
    EXPECT_EQ(log, expected);
}

TEST_F(EventRouting, ADisabledButtonTakesTheHitButDoesNotClick) {
    MakeButton("Back", {0, 0});
    Button* front = MakeButton("Front", {0, 0});
    front->interactable = false;
    // Front covers Back and still takes the hit, so neither button records a click.
    ClickAt(ScreenPoint({0, 0}));
    EXPECT_TRUE(clicks.empty());
    Frame();
    EXPECT_EQ(front->currentSelectionState(), Selectable::SelectionState::Disabled);
    front->interactable = true;
    GameObject* holder = Widget("Holder", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    front->transform()->SetParent(holder->transform(), true);
    // A group above the button disables it just as its own flag does, though that flag is true
    // again.
    holder->AddComponent<CanvasGroup>()->interactable = false;
    ClickAt(ScreenPoint({0, 0}));
    EXPECT_TRUE(clicks.empty());
    holder->GetComponent<CanvasGroup>()->interactable = true;
    ClickAt(ScreenPoint({0, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front"}));
}

TEST_F(EventRouting, ButtonTintShowsPressedAndDisabledLooks) {
    Button* b = MakeButton("B", {0, 0});
    // With no fade time the tint reaches its new colour at once, so it can be compared right after
    // each event.
    b->colors.fadeDuration = 0;
    Frame();
    EXPECT_EQ(b->graphic()->tint(), b->colors.normalColor);
    PressAt(ScreenPoint({0, 0}));
    EXPECT_EQ(b->graphic()->tint(), b->colors.pressedColor);
    ReleaseAt(ScreenPoint({0, 0}));
    // The pointer is still over the button after the release, so the look is highlighted and not
    // normal.
    EXPECT_EQ(b->graphic()->tint(), b->colors.highlightedColor);
    b->interactable = false;
    Frame();
    EXPECT_EQ(b->graphic()->tint(), b->colors.disabledColor);
}

TEST_F(EventRouting, ClickApiPressesAtTheCentreAndReportsWhyItCannot) {
    Button* play = MakeButton("Play", {100, 200});
    std::string error;
    EXPECT_TRUE(UIEvents::Click(play->gameObject(), &error)) << error;
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));

    // The failed clicks below log errors, and the capture lets the test look at them.
    LogCapture capture;
    play->gameObject()->SetActive(false);
    EXPECT_FALSE(UIEvents::Click(play->gameObject(), &error));
    EXPECT_NE(error.find("hidden"), std::string::npos) << error;
    // The message names the widget by its path from the canvas, not just by its own name.
    EXPECT_TRUE(capture.Contains("Canvas/Play", LogLevel::Error));
    // Shown again so that the next failure is about being covered and not about being hidden.
    play->gameObject()->SetActive(true);

    // Same centre as the button, larger and later in the hierarchy, so it takes the hit at the
    // point Click would press.
    Box("Cover", {100, 200}, {300, 300});
    EXPECT_FALSE(UIEvents::Click(play->gameObject(), &error));
    EXPECT_NE(error.find("covered by 'Canvas/Cover'"), std::string::npos) << error;

    // Zero scale leaves the button no area. Cover is still there, so this also shows that the
    // missing size is what gets reported.
    UI::RectOf(play->gameObject())->SetLocalScale(Vector3(0));
    EXPECT_FALSE(UIEvents::Click(play->gameObject(), &error));
    EXPECT_NE(error.find("no size"), std::string::npos) << error;
    // Only the first call clicked; the three that failed must not reach the listener.
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventRouting, ClickingAChildOfAButtonClicksTheButton) {
    Button* b = MakeButton("Buy", {0, 0});
    // Anchors from 0 to 1 with no extra size stretch the label over the whole button, so it lies
    // under the pointer.
    GameObject* label = Widget("Text", b->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    label->AddComponent<Text>()->text = "Buy";
    EXPECT_TRUE(UIEvents::Click(label));
    // The label itself takes the hit. It has no click handler, so the click goes up the hierarchy
    // to the button.
    EXPECT_EQ(UIEvents::WidgetAt(ScreenPoint({0, 0})), label);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Buy"}));
}

TEST_F(EventRouting, ListenersOfADestroyedOwnerAreSkipped) {
    Button* b = MakeButton("B", {0, 0});
    GameObject* panel = Widget("Panel");
    int calls = 0;
    // Tied to `panel`, so it is skipped once the panel is gone. The listener from MakeButton names
    // no owner and runs both times, hence 1 call against 2 clicks.
    b->onClick.AddListener(panel, [&] { ++calls; });
    ClickAt(ScreenPoint({0, 0}));
    DestroyImmediate(panel);
    ClickAt(ScreenPoint({0, 0}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(EventRouting, EventListenerPassesTheClickedObject) {
    GameObject* title = Box("Title", {0, 0}, {768, 1366})->gameObject();
    GameObject* got = nullptr;
    // Title has no UIEventListener yet, so the first Get adds one; the next line checks that later
    // calls return that same component.
    UIEventListener::Get(title)->onClick.AddListener([&](GameObject* go) { got = go; });
    EXPECT_EQ(UIEventListener::Get(title), title->GetComponent<UIEventListener>());
    ClickAt(ScreenPoint({10, 10}));
    EXPECT_EQ(got, title);
}

TEST_F(EventRouting, HandlersMayDestroyTheirOwnWidget) {
    Button* b = MakeButton("Once", {0, 0});
    // Runs after MakeButton's own listener has recorded the name, and destroys the button while
    // its click is still being handled. The second click then finds nothing there.
    b->onClick.AddListener([b] { DestroyImmediate(b->gameObject()); });
    ClickAt(ScreenPoint({0, 0}));
    ClickAt(ScreenPoint({0, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Once"}));
    // The pointer has not moved, so this fails if the destroyed button is still remembered as the
    // hovered widget.
    EXPECT_FALSE(UIEvents::IsPointerOverUI());
}

TEST_F(EventRouting, PointerOverUiIsKnownForTheGame) {
    // The bar covers y from 550 to 650, so the centre of the screen is free of widgets.
    Box("Hud", {0, 600}, {768, 100});
    MoveTo(ScreenPoint({0, 600}));
    EXPECT_TRUE(UIEvents::IsPointerOverUI());
    MoveTo(ScreenPoint({0, 0}));
    EXPECT_FALSE(UIEvents::IsPointerOverUI());
}

}  // namespace
}  // namespace qf::test
