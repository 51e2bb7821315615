// The stage screen's mission data panel: what a stage asks, its star thresholds and coins.
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIWidgets.h"
#include "game/menus/UIStageAreaPanel.h"
#include "game/menus/UIStageMainPanel.h"
#include <algorithm>

namespace qf {

namespace {
constexpr float kGrow = 0.5f, kStarsAfter = 0.3f, kStarTime = 0.5f, kStarStep = 0.1f, kStarsRest = -50.0f;
}  // namespace

// Only Arrow and Time put a figure of the stage into the text; the Animal text has a fixed 5
// whatever `arrows` holds. A kind outside the four gives an empty string, which leaves the message
// blank.
std::string UIStageAreaPanel::MissionText(int stageType, int arrows, int timeLimit) {
    switch (stageType) {
        case StageKind::Arrow: return "ACHIEVE THE TARGET SCORE WITH " + std::to_string(arrows) + " ARROWS";
        case StageKind::Zombie: return "STOP ZOMBIES!";
        case StageKind::Time: return "ACHIEVE THE TARGET SCORE WITHIN " + std::to_string(timeLimit) + " SECONDS";
        case StageKind::Animal: return "ACHIEVE THE TARGET SCORE WITH 5 ARROWS";
        default: return "";
    }
}

// The list only picks the marker; all else about the stage comes from its file.
void UIStageAreaPanel::OpenMissionDataPanel(int mission_id) {
    OpenMissionDataPanelAs(mission_id,
                         std::find(Dic_HardMission.begin(), Dic_HardMission.end(), mission_id) != Dic_HardMission.end());
}

// Every figure on the panel comes from one read of the stage file, held in `stage`. When that is
// empty the same calls write dashes, show the unavailable note, hide the star groups and disable
// Play, so nothing of a stage opened earlier stays visible.
void UIStageAreaPanel::OpenMissionDataPanelAs(int mission_id, bool hard) {
    const int s = mission_id;
    // Set before it is known whether the stage can be played; OpenNextMissionDataPanelBegin counts
    // on from this number.
    if (UIStageMainPanel* areas = UIStageMainPanel::_inst.get()) areas->NowChooseMission = s;
    UIWidgets::Show(ShowMissionDataPanel, true);
    UIWidgets::SetText(SMD_TxtTitle, "LEVEL " + std::to_string(s));
    UIWidgets::Show(Ga_Hard, hard);
    UIWidgets::Show(Ga_Normal, !hard);
    if (Image* marker = Ga_Hard ? Ga_Hard->GetComponent<Image>() : nullptr) marker->color = Color::White();

    // A stage number without a stage file is a stage that is not built yet: no record, no Play.
    const bool available = StageAvailable(s);
    // Stays empty when the stage is unavailable, when there is no DataManager or when the read
    // returns nothing; all three are shown alike.
    std::optional<StageData> stage;
    if (available && DataManager::_inst) stage = DataManager::_inst->ReadDataPrefab(std::to_string(s));
    // Assigned even when empty, so the match does not keep the data of a stage opened before.
    if (GameManager* gm = GameManager::_inst.get()) gm->NowStageData = stage;

    Text* message = nullptr;
    // The markers serve here only as a way to their common parent, so a hidden Ga_Hard does just
    // as well.
    if (GameObject* marker = Ga_Hard ? Ga_Hard.get() : Ga_Normal.get()) {
        Transform* parent = marker->transform()->parent();
        Transform* t = parent ? parent->Find("Txt_Message") : nullptr;
        message = t ? t->gameObject()->GetComponent<Text>() : nullptr;
    }
    if (message) message->text = stage ? MissionText(stage->StageType, stage->ArrowNumber, stage->TimeLimit)
                                       : "This stage is not available yet. Check back soon!";
    UIWidgets::SetText(SMD_TxtStar1, stage ? std::to_string(stage->Star1) : "-");
    UIWidgets::SetText(SMD_TxtStar2, stage ? std::to_string(stage->Star2) : "-");
    UIWidgets::SetText(SMD_TxtStar3, stage ? std::to_string(stage->Star3) : "-");
    UIWidgets::SetText(SMD_TxtMoney1, stage ? std::to_string(stage->Star1Coin) : "-");
    UIWidgets::SetText(SMD_TxtMoney2, stage ? std::to_string(stage->Star2Coin) : "-");
    UIWidgets::SetText(SMD_TxtMoney3, stage ? std::to_string(stage->Star3Coin) : "-");
    UIWidgets::Show(SMD_GaUnavailable, !stage);
    for (const Ref<CanvasGroup>* g : {&SMD_GaStar1, &SMD_GaStar2, &SMD_GaStar3}) UIWidgets::Show(*g, stage.has_value());
    if (Button* play = SMD_BtnPlay ? SMD_BtnPlay->GetComponent<Button>() : nullptr) play->interactable = stage.has_value();
    AnimateMissionData();
}

// First puts all pieces at their starting pose, then starts the tweens, so reopening the panel
// replays the whole entrance.
void UIStageAreaPanel::AnimateMissionData() {
    UIWidgets::Show(SMD_BtnClose, true);
    UIWidgets::Show(SMD_BtnPlay, true);
    const Ref<CanvasGroup>* groups[] = {&SMD_GaStar1, &SMD_GaStar2, &SMD_GaStar3};
    for (const Ref<CanvasGroup>* g : groups) {
        if (CanvasGroup* group = g->get()) {
            // Tweens left from an earlier opening are ended before the reset; otherwise they would
            // go on moving the group away from its starting pose.
            Tweens::Kill(group->gameObject());
            group->alpha = 0;
            const Vector3 p = group->transform()->localPosition();
            group->transform()->SetLocalPosition({p.x, 0, p.z});
        }
    }
    if (Transform* bg = ShowMissionDataPanel ? ShowMissionDataPanel->transform()->Find("ImgBG0") : nullptr) {
        Tweens::Kill(bg->gameObject());
        // Only y is flattened and grown back to 1; x and z keep the scale they have.
        const Vector3 scale = bg->localScale();
        bg->SetLocalScale({scale.x, 0, scale.z});
        Tweens::ScaleY(bg, 1.0f, kGrow);
    }
    Ref<UIStageAreaPanel> self(this);
    for (int i = 0; i < 3; ++i) {
        CanvasGroup* group = groups[i]->get();
        if (!group) continue;
        const float delay = kStarsAfter + kStarStep * static_cast<float>(i);
        UIWidgets::FadeTo(group, 1.0f, kStarTime).SetDelay(delay);
        TweenHandle move = Tweens::LocalMoveY(group->transform(), kStarsRest, kStarTime).SetDelay(delay);
        // Hooked to the third group because its move ends last. The callback holds a Ref and tests
        // it, since the panel may be gone by then.
        if (i == 2) move.OnComplete([self] {
            if (!self) return;
            UIWidgets::Show(self->SMD_BtnClose, true);
            UIWidgets::Show(self->SMD_BtnPlay, true);
        });
    }
}

void UIStageAreaPanel::OpenNextMissionDataPanelBegin() {
    const UIStageMainPanel* areas = UIStageMainPanel::_inst.get();
    if (!areas) return;
    // Both limits must hold. In area 0 with 7 stages cleared, after stage 7, n is 8 and opens;
    // after stage 15 with 15 cleared, n is 16, which is open but beyond the area's 15, so nothing
    // happens.
    const int n = areas->NowChooseMission + 1;
    if (n <= UIStageMainPanel::ClearedStages() + 1 && n <= areas->NowChooseAreaMaxStage) OpenMissionDataPanel(n);
}

}  // namespace qf
