// The PVE panel's mid-match dialogs: the pause dialog, which stops the clock, and the one relive
// per match (three arrows or fifteen seconds), offered through the supply panel.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/match/GameManager.h"
#include "game/match/MatchLinks.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/match/UIWidgets.h"
#include "game/services/AdsManager.h"
#include "game/shooting/Player.h"
#include "game/targets/TargetAnimation.h"
#include "game/targets/TargetPrefab.h"

namespace qf {
namespace {
// Interrupts a running match and brings it back to play or to its end. ShowPause freezes the clock
// for a plain pause, or marks the panel as waiting for a continue and opens the supply panel. The
// answer returns through WV_BtnClick or IsWathcVideo, which resume or call GameEnd, or through
// WatchVideoToGetHelp, which spends the relive and refills arrows or time. The time scale is
// global, so the paths that close the pause dialog must set it back to 1.
constexpr int kReliveArrows = 3;
constexpr float kReliveSeconds = 15.0f;

void SetRigEnabled(bool enabled) {
    if (Player* rig = Player::_inst.get()) rig->SetEnabled(enabled);
}
}  // namespace

void UIPVEFightPanel::ShowPause(int type) {
    // Kept for other code to read. Only type 0 stops the clock here; 1 and 2 open the arrow or
    // time shop, and other values just hide the menu button.
    basic_type = type;
    UIWidgets::Show(BtnReturnMenu, false);
    if (type == 0) {
        Time::SetTimeScale(0);
        UIWidgets::Show(GaWatchVideoForHelp, true);
        UIWidgets::SetText(WV_Txt_Title, "PAUSE");
        UIWidgets::Show(WV_Txt_Pause, true);
        UIWidgets::Show(WV_Txt_Contiune, false);
        UIWidgets::Show(Ga_ImgHelp, false);
        UIWidgets::Show(WV_Btn_WatchVideo, false);
        UIWidgets::Show(WV_Btn_Leave, true);
        UIWidgets::Show(WV_Btn_Resume, true);
    } else if (type == 1 || type == 2) {
        watchVideoState = WatchVideoState::WatchVideoForContinue;
        MatchLinks::Get().ShowSupplePanel(type == 1 ? ShopType::箭 : ShopType::时间);
    }
}

void UIPVEFightPanel::BtnReturnMenuClick(GameObject*) { ShowPause(0); }

void UIPVEFightPanel::WV_BtnClick(GameObject* ga) {
    if (!ga) return;
    Log::Info(":::" + ga->name());
    if (ga == UIWidgets::ObjectOf(WV_Btn_Leave)) {
        Time::SetTimeScale(1);
        // Stars already earned are dropped, so ShowPVEResultPanel takes the failed branch even
        // when a threshold was reached.
        ResultStar = 0;
        UIWidgets::Show(GaWatchVideoForHelp, false);
        // "RUN" makes GameEnd skip the banner and its short delay; "FINISH" goes through both.
        GameEnd(StageType() == StageKind::Zombie ? "RUN" : "FINISH");
    } else if (ga == UIWidgets::ObjectOf(WV_Btn_Resume)) {
        UIWidgets::Show(BtnReturnMenu, true);
        Time::SetTimeScale(1);
        UIWidgets::Show(GaWatchVideoForHelp, false);
    } else if (ga == UIWidgets::ObjectOf(WV_Btn_Close)) {
        Time::SetTimeScale(1);
        UIWidgets::Show(GaWatchVideoForHelp, false);
        UIWidgets::Show(BtnReturnMenu, true);
    }
}

void UIPVEFightPanel::IsWathcVideo(bool _yes) {
    const int type = StageType();
    if (_yes) {
        AudioManager::PlayCue(AudioEnum::按钮音效2);
        // Accepting only requests the video. Nothing is granted here: arrows and seconds are set
        // in WatchVideoToGetHelp.
        if (watchVideoState == WatchVideoState::WatchVideoForContinue) {
            if (AdsManager::_inst)
                AdsManager::_inst->ShowRewardVideo(static_cast<int>(type == StageKind::Time ? AdsManager::VideoType::relive_time
                                                                                            : AdsManager::VideoType::relive));
            if (GameManager* gm = GameManager::_inst.get())
                gm->watchVideoState = WatchVideoState::WatchVideoForContinue;
        }
        return;
    }
    AudioManager::PlayCue(AudioEnum::按钮音效3);
    UIWidgets::Show(GaWatchVideoForHelp, false);
    Time::SetTimeScale(1);
    UIWidgets::Show(BtnReturnMenu, true);
    // Declining a continue ends the match, with the banner chosen by stage type. In any other
    // state the dialog just closes and play goes on.
    if (watchVideoState == WatchVideoState::WatchVideoForContinue) {
        SetRigEnabled(true);
        if (type == StageKind::Arrow || type == StageKind::Animal)
            GameEnd("FINISH");
        else if (type == StageKind::Time)
            GameEnd("TIME UP");
    }
}

void UIPVEFightPanel::WatchVideoToGetHelp() {
    MatchLinks::Get().CloseSupplePanel();
    Time::SetTimeScale(1);
    // Spent before play resumes, so the next time the clock reaches zero UpdateTimeLimit ends the
    // match instead of offering again.
    HelpFormVideo = 0;
    UIWidgets::Show(BtnReturnMenu, true);
    // The match goes on with the rig at rest, whatever it was doing when the arrows or the time
    // ran out (a draw held through the offer must not loose by itself).
    if (Player* rig = Player::_inst.get()) rig->ResetToRest();
    SetRigEnabled(true);
    const int type = StageType();
    if (type == StageKind::Arrow || type == StageKind::Animal) {
        // The count is set, not added to, and MaxArrows stays: a stage of 10 arrows then shows
        // "3/10".
        NowArrows = kReliveArrows;
        ShowMissionData();
        if (type == StageKind::Animal) AnimalsRelive();
    } else if (type == StageKind::Time) {
        GameTime = kReliveSeconds;
        // UpdateTimeLimit counts only while this is false, so the new seconds would never run down
        // without it.
        TimeUp = false;
    }
}

void UIPVEFightPanel::AnimalsRelive() {
    // Every animal not shot, its motion program restarted.
    GameManager* gm = GameManager::_inst.get();
    if (!gm) return;
    for (const Ref<TargetPrefab>& target : gm->TargetList) {
        // Empty references and targets that are not animals are passed over.
        if (!target || !target->Animal) continue;
        target->Shooted = false;
        if (TargetAnimation* motion = target->GetComponent<TargetAnimation>()) {
            motion->AnimationStop();
            motion->AnimationPlay();
        }
    }
}

}  // namespace qf
