// Every button of the stage map, the mission data panel, the out-of-energy offer behind it and the
// results that lead back to the map, pressed like a player from a fresh game each: afterwards the
// screen always has a way on (a button the player can tap, or a stage or the lesson to play).
#include "game/menus/StageMapWorld.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIEvents.h"
#include "game/menus/UINoLivePanel.h"
#include "game/menus/UITutorialPanel.h"
#include <functional>
#include <vector>

namespace qf::test {
namespace {

class StageMapWalk : public StageMapWorld {
protected:
    // The buttons a player could tap now: shown, interactable and on top at their centre.
    std::vector<std::string> TappableButtons() {
        std::vector<std::string> out;
        SceneManager::GetActiveScene().ForEachObject([&](GameObject* go) {
            const Button* b = go->GetComponent<Button>();
            if (!b || !go->activeInHierarchy() || !b->IsInteractable()) return true;
            const Rect r = UI::RectOf(go)->GetScreenRect();
            if (r.width < 1 || r.height < 1) return true;
            GameObject* hit = UIEvents::WidgetAt(r.center());
            if (hit && hit->transform()->IsChildOf(go->transform())) out.push_back(go->transform()->Path());
            return true;
        });
        return out;
    }
    // A way on: a button to tap (in a stage, its pause button), or the lesson with its shots.
    bool WayOn() { return !TappableButtons().empty() || UITutorialPanel::_inst; }

    struct Case {
        std::string what;
        std::function<void()> reach;  // from a fresh game to the screen of the button
        std::function<std::string()> button;
    };
    void Walk(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            TearDown();
            SetUp();
            c.reach();
            const std::string path = c.button();
            ASSERT_TRUE(Showing(path)) << path;
            Click(path);
            Seconds(3.2f);  // long enough for a stage start's fade through black to clear
            EXPECT_TRUE(WayOn()) << "nothing to tap after " << c.what;
            // A stage started from the map ends, and its result leads back to the map.
            if (gm().OnceGameStart && !UITutorialPanel::_inst && panel()) {
                PassReadyGo();
                panel()->GameEnd("FINISH");
                PassGameEnd();
                EXPECT_TRUE(WayOn()) << "nothing to tap on the result after " << c.what;
            }
        }
    }
    void Areas(int cleared) {
        Cleared(cleared);
        LeaveTitle();
    }
    void Stages(int cleared, int area) {
        Areas(cleared);
        OpenArea(area);
    }
    void Details(int cleared, int stage, int energy = -1) {
        Stages(cleared, UIStageMainPanel::AreaOf(stage));
        if (energy >= 0) save().playerData.NowHP(energy - Energy());
        OpenStage(stage);
    }
    // A stage played from the map to a result won (three stars) or lost.
    void Result(int cleared, int stage, bool won, int energyAfterPlay = -1) {
        Details(cleared, stage);
        Play();
        if (energyAfterPlay >= 0) save().playerData.NowHP(energyAfterPlay - Energy());
        if (won) {
            WinWithThreeStars();
        } else {
            PassReadyGo();
            panel()->GameEnd("FINISH");
            PassGameEnd();
        }
    }
};

TEST_F(StageMapWalk, EveryAreaAndTopButtonLeadsSomewhere) {
    std::vector<Case> cases;
    for (int area = 0; area < 20; ++area)
        cases.push_back({"area " + std::to_string(area) + " (areas 0 and 1 open)", [this] { Areas(15); },
                         [area] { return AreaTile(area); }});
    for (const char* top : {"BtnNewDayGift", "BtnLuckGift", "BtnLoginRaward"})
        cases.push_back({top, [this] { Areas(3); }, [top] { return Top(top); }});
    Walk(cases);
}

TEST_F(StageMapWalk, EveryStageButtonAndTheWayBackLeadSomewhere) {
    std::vector<Case> cases;
    for (int stage = 1; stage <= 15; ++stage)
        cases.push_back({"stage " + std::to_string(stage) + " (3 cleared)", [this] { Stages(3, 0); },
                         [stage] { return StageTile(stage); }});
    for (int stage = 16; stage <= 32; ++stage)
        cases.push_back({"stage " + std::to_string(stage) + " (15 cleared)", [this] { Stages(15, 1); },
                         [stage] { return StageTile(stage); }});
    cases.push_back({"back", [this] { Stages(3, 0); }, [] { return Map("UIStageAreaPanel/Header/_butClose"); }});
    Walk(cases);
}

TEST_F(StageMapWalk, TheMissionPanelTheOfferAndTheResultsLeadSomewhere) {
    const std::string offer = "UIManager/UINoLivePanel/This_Ga/Img_BG/";
    const std::string success = Pve("ResultPanel/SuccessPanel/SP_BG/");
    const std::string failed = Pve("ResultPanel/FailedPanel/FP_BG/");
    Walk({
        {"close", [this] { Details(3, 2); }, [] { return Mission("SMD_BtnClose"); }},
        {"play", [this] { Details(3, 2); }, [] { return Mission("SMD_BtnPlay"); }},
        {"play without energy", [this] { Details(3, 2, 0); }, [] { return Mission("SMD_BtnPlay"); }},
        {"close of a stage not available yet", [this] { Details(15, 16); }, [] { return Mission("SMD_BtnClose"); }},
        {"play of a stage not available yet", [this] { Details(15, 16); }, [] { return Mission("SMD_BtnPlay"); }},
        {"the offer declined",
         [this] {
             Details(3, 2, 0);
             Click(Mission("SMD_BtnPlay"));
         },
         [offer] { return offer + "BtnClose"; }},
        {"the offer's video",
         [this] {
             Details(3, 2, 0);
             Click(Mission("SMD_BtnPlay"));
         },
         [offer] { return offer + "BtnWatchVideo"; }},
        {"menu after a win", [this] { Result(3, 2, true); }, [success] { return success + "BtnSP_Menu"; }},
        {"next after a win", [this] { Result(3, 2, true); }, [success] { return success + "BtnSP_Next"; }},
        {"next after the last stage", [this] { Result(14, 15, true); }, [success] { return success + "BtnSP_Next"; }},
        {"menu after a loss", [this] { Result(3, 2, false); }, [failed] { return failed + "BtnFP_Menu"; }},
        {"retry after a loss", [this] { Result(3, 2, false); }, [failed] { return failed + "BtnFP_Retry"; }},
        {"retry without energy", [this] { Result(3, 2, false, 0); }, [failed] { return failed + "BtnFP_Retry"; }},
        {"the offer declined after retry",
         [this] {
             Result(3, 2, false, 0);
             Click(Pve("ResultPanel/FailedPanel/FP_BG/BtnFP_Retry"));
         },
         [offer] { return offer + "BtnClose"; }},
    });
}

}  // namespace
}  // namespace qf::test
