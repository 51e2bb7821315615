// Per-frame costs of the UI: building the draw list, routing the pointer, laying texts out.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIBatcher.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

// A menu-like screen: `panels` panels, each a sliced picture with a title, an icon and two buttons.
qf::GameObject* BuildMenu(qf::Scene& scene, int panels) {
    using namespace qf;
    // The size is set for the whole process; BM_UIPointerRouting relies on this width of 1080 for
    // its sweep.
    Screen::SetSize(1080, 1920);
    GameObject* canvas = UI::CreateCanvas(scene, "Canvas");
    auto sprite = Sprite::Find("panel");
    auto button = Sprite::Find("button_green");
    for (int p = 0; p < panels; ++p) {
        GameObject* panel = UI::CreateWidget(scene, "Panel" + std::to_string(p), canvas->transform());
        UI::RectOf(panel)->SetSizeDelta(Vector2(300, 200));
        // Panels fill two columns, at x -160 and 160, with rows 120 apart. The integer division
        // picks the row: p = 5 gives x = 160 and y = 2 * 120 - 600 = -360.
        UI::RectOf(panel)->SetAnchoredPosition(Vector2((p % 2) * 320 - 160, (p / 2) * 120 - 600.0f));
        Image* bg = panel->AddComponent<Image>();
        bg->sprite = sprite;
        bg->type = Image::Type::Sliced;
        GameObject* title = UI::CreateWidget(scene, "Title", panel->transform());
        UI::RectOf(title)->Stretch();
        Text* t = title->AddComponent<Text>();
        // The colour tags make the title rich text, so building it includes handling markup as
        // well as plain letters.
        t->text.assign("Stage ").append(std::to_string(p + 1)).append(" <color=#ffff00>3</color>/5");
        t->alignment = TextAnchor::UpperCenter;
        t->fontSize = 26;
        title->AddComponent<Outline>();
        GameObject* icon = UI::CreateWidget(scene, "Icon", panel->transform());
        icon->AddComponent<Image>()->sprite = Sprite::Find("star_filled");
        for (int b = 0; b < 2; ++b) {
            GameObject* btn = UI::CreateWidget(scene, "Btn" + std::to_string(b), panel->transform());
            UI::RectOf(btn)->SetSizeDelta(Vector2(120, 60));
            // The buttons sit at x -70 and 70; being 120 wide, they leave a gap of 20 between
            // them.
            UI::RectOf(btn)->SetAnchoredPosition(Vector2(b * 140 - 70.0f, -60));
            Image* img = btn->AddComponent<Image>();
            img->sprite = button;
            img->type = Image::Type::Sliced;
            btn->AddComponent<Button>();
        }
    }
    // Callers can hang more widgets below the canvas; with panels at 0 it comes back bare, as
    // BM_UITextRelayout uses it.
    return canvas;
}

void BM_UIDrawList(benchmark::State& state) {
    qf::Scene scene("bench");
    BuildMenu(scene, static_cast<int>(state.range(0)));
    qf::UIDrawList list;
    // One build ahead of the timing leaves first-time work, such as growing the list's buffers,
    // out of the result. The loop then measures rebuilding into the same list.
    qf::UIBatcher::Build(scene, list);
    for (auto _ : state) {
        qf::UIBatcher::Build(scene, list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    // Read from the last build, which speaks for the others too because the loop changes nothing
    // in the scene.
    state.counters["commands"] = static_cast<double>(list.commands.size());
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
    // Five widgets count per panel: the panel itself, its title, its icon and two buttons. The
    // canvas is left out, so 20 panels make 100 items per iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 5);
}
BENCHMARK(BM_UIDrawList)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_UIPointerRouting(benchmark::State& state) {
    qf::Scene scene("bench");
    BuildMenu(scene, static_cast<int>(state.range(0)));
    float x = 0;
    for (auto _ : state) {
        // The pointer sweeps right in steps of 7 and goes back to 0 after passing 1080: ..., 1078,
        // 1085, 0, 7. It therefore crosses gaps as well as widgets along the line y = 700.
        x = x > 1080 ? 0 : x + 7;
        qf::UIEvents::Feed(qf::Vector2(x, 700), false, false, &scene);
    }
    // The event routing is reached through static calls and outlasts this scene, so it is reset
    // while the scene still exists.
    qf::UIEvents::Reset();
    state.SetItemsProcessed(state.iterations() * state.range(0) * 5);
}
BENCHMARK(BM_UIPointerRouting)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

// A score text that changes every frame.
void BM_UITextRelayout(benchmark::State& state) {
    qf::Scene scene("bench");
    qf::GameObject* canvas = BuildMenu(scene, 0);
    qf::GameObject* go = qf::UI::CreateWidget(scene, "Txt_Point", canvas->transform());
    qf::UI::RectOf(go)->SetSizeDelta(qf::Vector2(400, 60));
    auto* text = go->AddComponent<qf::Text>();
    qf::UIMesh mesh;
    int n = 0;
    for (auto _ : state) {
        // The number differs from one iteration to the next (999 is followed by 0), so a layout
        // kept for the previous text cannot be reused.
        text->text.assign("<color=#ffff00>").append(std::to_string(n++ % 1000)).append("</color>/1000");
        // The mesh is reused across iterations; without clearing it, the vertices of earlier texts
        // could pile up.
        mesh.Clear();
        text->BuildMesh(mesh, qf::UIMeshContext{1.4f});
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
}
BENCHMARK(BM_UITextRelayout)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
