// Every authored text of the UI stays on its screen with a margin, on the two phone shapes the game
// is laid out for (9:16 and 9:19.5; the 768-wide reference fills the width of both) and at every
// scale its animations take it to: the press effect's growth of a button and each match banner
// part's pop and fade. Walked generically: every UI template (the UI root, the match panels and
// banners, the menus' panels, whatever is added later), placed on a screen-sized canvas the way the
// game places it (a canvas of its own at the top, a panel or effect at the canvas's centre), and
// the game scene's own canvases.
#include "support/MatchUIWorld.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/UI.h"
#include "game/match/ButPressedEffect.h"
#include "game/match/UIBannerEffect.h"
#include "game/match/UIManager.h"
#include <sstream>

namespace qf::test {
namespace {

struct Shape {
    const char* name;
    int width, height;
};
constexpr Shape kShapes[] = {{"9:16", 1080, 1920}, {"9:19.5", 1080, 2340}};
constexpr float kMargin = 12.0f;  // reference units clear of each side of the screen

// Scales the objects that animations grow to their peaks (and back, with `undo`).
class AnimationPeaks {
public:
    explicit AnimationPeaks(GameObject* root) {
        std::vector<ButPressedEffect*> buttons;
        root->GetComponentsInChildren(buttons, true);
        for (ButPressedEffect* b : buttons) Add(b->transform(), ButPressedEffect::kHoverScale);
        std::vector<UIBannerEffect*> banners;
        root->GetComponentsInChildren(banners, true);
        for (UIBannerEffect* banner : banners)
            for (const BannerStep& step : banner->steps)
                if (step.target) Add(step.target->transform(), step.PeakScale());
    }
    void Apply() {
        for (auto& [t, scale, peak] : grown_) t->SetLocalScale(scale * peak);
    }
    void Undo() {
        for (auto& [t, scale, peak] : grown_) t->SetLocalScale(scale);
    }

private:
    void Add(Transform* t, float peak) { grown_.push_back({t, t->localScale(), peak}); }
    struct Grown {
        Transform* t;
        Vector3 scale;
        float peak;
    };
    std::vector<Grown> grown_;
};

bool Clips(const GameObject* go) { return go->GetComponent<Mask>() || go->GetComponent<RectMask2D>(); }

// What of each text under `root` lies off the screen, one line per text.
void OffScreenTexts(GameObject* root, const std::string& where, std::vector<std::string>& faults) {
    const float scale = Screen::referenceScale();
    const Rect screen(kMargin * scale, 0, Screen::width() - 2 * kMargin * scale, static_cast<float>(Screen::height()));
    std::vector<Text*> texts;
    root->GetComponentsInChildren(texts, true);
    for (Text* text : texts) {
        if (text->text.empty()) continue;
        const TextLayout& layout = text->Layout(scale);
        if (layout.glyphs().empty()) continue;
        // Outlines and shadows reach past the letters.
        float effect = 0;
        for (const auto& c : text->gameObject()->components())
            if (const auto* e = dynamic_cast<const Shadow*>(c.get()))  // an Outline is a Shadow
                effect = std::max({effect, std::abs(e->effectDistance.x), std::abs(e->effectDistance.y)});
        Vector2 lo(1e9f), hi(-1e9f);
        for (const TextGlyph& g : layout.glyphs())
            for (const Vector2& corner : {Vector2(g.min.x - effect, g.min.y - effect), Vector2(g.max.x + effect, g.max.y + effect),
                                          Vector2(g.min.x - effect, g.max.y + effect), Vector2(g.max.x + effect, g.min.y - effect)}) {
                const Vector3 p = text->transform()->TransformPoint(Vector3(corner, 0));
                lo = glm::min(lo, Vector2(p));
                hi = glm::max(hi, Vector2(p));
            }
        Rect letters = Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
        // Inside a clipping viewport (a scroll list) only what the viewport shows counts.
        bool hidden = false;
        for (Transform* t = text->transform(); t; t = t->parent()) {
            if (!Clips(t->gameObject())) continue;
            const Rect view = UI::RectOf(t->gameObject())->GetScreenRect();
            if (!letters.Overlaps(view)) {
                hidden = true;
                break;
            }
            letters = Rect::MinMax(std::max(letters.x, view.x), std::max(letters.y, view.y),
                                   std::min(letters.xMax(), view.xMax()), std::min(letters.yMax(), view.yMax()));
        }
        if (hidden) continue;
        if (letters.x >= screen.x && letters.xMax() <= screen.xMax() && letters.y >= screen.y &&
            letters.yMax() <= screen.yMax())
            continue;
        std::ostringstream line;
        line << where << ": " << text->transform()->Path() << " \"" << text->text << "\" spans x " << letters.x / scale
             << " to " << letters.xMax() / scale << ", y " << letters.y / scale << " to " << letters.yMax() / scale
             << " of a " << Screen::width() / scale << " x " << Screen::height() / scale << " screen";
        faults.push_back(line.str());
    }
}

// Checks `root` as laid out now and with its animations at their peaks.
void Check(GameObject* root, const std::string& where, std::vector<std::string>& faults) {
    OffScreenTexts(root, where, faults);
    AnimationPeaks peaks(root);
    peaks.Apply();
    OffScreenTexts(root, where + " (animations at their peaks)", faults);
    peaks.Undo();
}

std::string Lines(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    return all;
}

class UITextsFit : public MatchUIWorld {};

TEST_F(UITextsFit, EveryUITemplatesTextsStayOnTheScreen) {
    std::vector<std::string> faults;
    int checked = 0;
    for (const Shape& shape : kShapes) {
        Screen::SetSize(shape.width, shape.height);
        Scene& scene = SceneManager::SetActiveScene(std::make_unique<Scene>(std::string("texts ") + shape.name));
        GameObject* canvas = UI::CreateCanvas(scene, "Canvas");
        for (const std::string& name : TemplateLibrary::Names()) {
            GameObject* original = TemplateLibrary::Load(name);
            if (!original || !UI::RectOf(original)) continue;  // not a UI template
            const bool ownCanvas = original->GetComponent<Canvas>() != nullptr;
            GameObject* placed = Instantiate(original, ownCanvas ? nullptr : canvas->transform());
            ASSERT_NE(placed, nullptr) << name;
            if (!ownCanvas) {
                placed->transform()->SetLocalPosition(Vector3(0));
                placed->transform()->SetLocalScale(Vector3(1));
            } else {
                // A canvas of its own fills the screen once it shows; one that waits hidden (the
                // stage editor's) is laid out as it will show.
                placed->GetComponent<Canvas>()->SyncToScreen();
            }
            Check(placed, std::string(shape.name) + " " + name, faults);
            ++checked;
            DestroyImmediate(placed);
        }
    }
    EXPECT_GE(checked, 2 * 7) << "the UI root, the PVE panel and the banners at least";
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts leave the screen:" << Lines(faults);
}

// The zombie stage's "YOU ARE DEAD" banner as the match shows it, frame by frame from its pop to its
// fade, on both shapes.
TEST_F(UITextsFit, TheDeathBannerStaysOnTheScreenWhileItPopsInAndFades) {
    std::vector<std::string> faults;
    for (const Shape& shape : kShapes) {
        Screen::SetSize(shape.width, shape.height);
        root().FMP_ShowResult("YOU ARE DEAD");
        GameObject* banner = Find("UIManager/youareDead");
        ASSERT_NE(banner, nullptr);
        for (int frame = 0; frame < 4 * 60 && !banner->isDestroying(); ++frame) {
            Step(1);
            OffScreenTexts(banner, std::string(shape.name) + " frame " + std::to_string(frame), faults);
        }
        Seconds(2.0f);  // the banner goes after 5 s
        ASSERT_EQ(Find("UIManager/youareDead"), nullptr);
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " frames with letters off the screen:" << Lines(faults);
}

TEST_F(UITextsFit, TheGameScenesTextsStayOnTheScreen) {
    std::vector<std::string> faults;
    for (const Shape& shape : kShapes) {
        Screen::SetSize(shape.width, shape.height);
        for (Transform* t : SceneManager::GetActiveScene().roots()) {
            auto* canvas = t->gameObject()->GetComponent<Canvas>();
            if (!canvas) continue;
            canvas->SyncToScreen();
            Check(t->gameObject(), std::string(shape.name) + " GameScene", faults);
        }
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts leave the screen:" << Lines(faults);
}

}  // namespace
}  // namespace qf::test
