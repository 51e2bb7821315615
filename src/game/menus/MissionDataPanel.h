#pragma once
// The mission data panel of a stage and its Play, for any map that shows stages (the stage map's
// stage screen, and any other view of the stage progression with its own copy of the panel).
//
// Open(widgets, stage, hard) fills the panel for a stage number: the title "LEVEL n", the hard or
// normal marker, the mission text of the stage's kind, the three star thresholds with their coins,
// and plays its short animation; it makes the stage current (the match controller's NowStageData).
// A stage number without a stage file shows "not available yet": no current stage, Play disabled.
//
// Play(widgets, chosen) starts the current stage: one energy point is spent and the stage starts
// behind a fade through black (the main menu's WhitePanel), the main menu being hidden at the
// black; with no energy left the energy video is offered instead and nothing is spent. Without a
// current stage it refuses with an error line. One start fades at a time.
#include "engine/core/Ref.h"
#include <string>

namespace qf {

class CanvasGroup;
class GameObject;
class Text;

class MissionDataPanel {
public:
    // The panel's parts, as its owner holds them. The mission text is the child "Txt_Message" of the
    // markers' parent; the panel's background is its child "ImgBG0".
    struct Widgets {
        GameObject* panel = nullptr;
        Text* title = nullptr;
        GameObject* hard = nullptr;
        GameObject* normal = nullptr;
        CanvasGroup* stars[3] = {};
        Text* thresholds[3] = {};
        Text* coins[3] = {};
        GameObject* close = nullptr;
        GameObject* play = nullptr;
        GameObject* unavailable = nullptr;  // shown instead of the stars for a stage without a file
    };

    // The widgets of an owner that holds the panel's parts under their usual field names (the stage
    // screen and the challenge map each hold a copy of the panel).
    template <class Owner>
    static Widgets WidgetsOf(const Owner& o) {
        Widgets w;
        w.panel = o.ShowMissionDataPanel.get();
        w.title = o.SMD_TxtTitle.get();
        w.hard = o.Ga_Hard.get();
        w.normal = o.Ga_Normal.get();
        w.stars[0] = o.SMD_GaStar1.get(); w.stars[1] = o.SMD_GaStar2.get(); w.stars[2] = o.SMD_GaStar3.get();
        w.thresholds[0] = o.SMD_TxtStar1.get(); w.thresholds[1] = o.SMD_TxtStar2.get(); w.thresholds[2] = o.SMD_TxtStar3.get();
        w.coins[0] = o.SMD_TxtMoney1.get(); w.coins[1] = o.SMD_TxtMoney2.get(); w.coins[2] = o.SMD_TxtMoney3.get();
        w.close = o.SMD_BtnClose.get();
        w.play = o.SMD_BtnPlay.get();
        w.unavailable = o.SMD_GaUnavailable.get();
        return w;
    }

    // Whether stage `stage` has a stage file (an entry of the stage store).
    static bool StageAvailable(int stage);
    // The mission text of a stage kind ("" for an unknown kind).
    static std::string MissionText(int stageType, int arrows, int timeLimit);

    static void Open(const Widgets& w, int stage, bool hard);
    // `chosen` is the stage the player picked, named in the refusal when it has no stage file.
    static void Play(const Widgets& w, int chosen);
    // A stage start is fading through black.
    static bool Starting();

private:
    static void Animate(const Widgets& w);
};

}  // namespace qf
