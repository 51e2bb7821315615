#pragma once
// The stage screen of the stage map: the stage buttons of the chosen area and the mission data
// panel of a stage.
//
// Stages open strictly in order: with C stages cleared, stages 1 to C show their stars, stage C + 1
// is open without stars and the stages above it are locked. Tapping an open stage opens its mission
// data panel, and the panel's Play starts it (both as MissionDataPanel describes: the mission text of
// its kind, thresholds and coins; one energy point and a fade through black, or the energy video). A
// stage number without a stage file shows "not available yet": its Play is disabled.
//
// While this screen shows, the match's cameras are switched off (the map covers the range).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/menus/MissionDataPanel.h"
#include <memory>
#include <vector>

namespace qf {

class Button;
class CanvasGroup;
class Sprite;
class Text;

class UIStageAreaPanel : public Component {
    QF_COMPONENT(UIStageAreaPanel)
public:
    static inline Ref<UIStageAreaPanel> _inst;

    Ref<GameObject> _butClose;  // back to the area screen
    // The stage buttons of one area, in order; each has the text "num", the padlock "suo", the
    // stars "star" and the "not available yet" tag "soon".
    std::vector<Ref<GameObject>> _stageList;
    std::shared_ptr<Sprite> _star1, _star2, _star3;  // one, two and three stars
    std::vector<int> Dic_HardMission;                // the stages marked as hard
    Ref<GameObject> ShowMissionDataPanel;            // the mission data panel, background "ImgBG0"
    Ref<Text> SMD_TxtTitle;
    // Hard and normal markers; the mission text is the child "Txt_Message" of their parent.
    Ref<GameObject> Ga_Hard, Ga_Normal;
    Ref<CanvasGroup> SMD_GaStar1, SMD_GaStar2, SMD_GaStar3;
    Ref<Text> SMD_TxtStar1, SMD_TxtStar2, SMD_TxtStar3;
    Ref<Text> SMD_TxtMoney1, SMD_TxtMoney2, SMD_TxtMoney3;
    Ref<GameObject> SMD_BtnClose, SMD_BtnPlay;
    Ref<GameObject> SMD_GaUnavailable;  // shown instead of the stars for a stage without a stage file
    Ref<Text> Txt_AreaTitle, Txt_AreaStages;  // the screen's heading: the area and its stages

    void BtnMissionClick(GameObject* ga);
    void OpenMissionDataPanel(int mission_id);
    // Close and Play of the mission data panel.
    void SMD_BtnClick(GameObject* ga);
    // The same as pressing Play; the result screen's Retry uses it.
    void StageReset();
    // Opens the next stage's mission data panel when it is open and in the chosen area.
    void OpenNextMissionDataPanelBegin();
    // Back to the area screen.
    void OnBtnClick(GameObject* obj);

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void ShowStages();
    MissionDataPanel::Widgets MissionWidgets() const;
};

}  // namespace qf
