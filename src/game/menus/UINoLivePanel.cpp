/*
 * Both buttons lead to one handler, which reports the choice to UIManager as false for close and
 * true for the video; closing also hides the panel, while the video choice leaves it showing.
 */
#include "game/menus/UINoLivePanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/match/UIManager.h"
#include "game/match/UIWidgets.h"
#include "game/services/AdsManager.h"

namespace qf {

QF_REGISTER_COMPONENT(UINoLivePanel);

void UINoLivePanel::Awake() { _inst = this; }

void UINoLivePanel::Start() {
    for (const Ref<Button>* b : {&BtnClose, &BtnWatchVideo})
        UIWidgets::Bind(*b, this, [this](GameObject* ga) { BtnClick(ga); });
}

void UINoLivePanel::ShowNoLivePanel(bool) {
    UIWidgets::Show(This_Ga, true);
    // Readiness is asked at each opening, so a video that becomes ready while the panel is up does
    // not bring the button back.
    UIWidgets::Show(BtnWatchVideo, AdsManager::IsRewardVideoLoaded());
}

bool UINoLivePanel::isShowing() const { return UIWidgets::IsShowing(This_Ga); }

void UINoLivePanel::Hide() { UIWidgets::Show(This_Ga, false); }

void UINoLivePanel::BtnClick(GameObject* ga) {
    if (!ga) return;
    if (ga == UIWidgets::ObjectOf(BtnClose)) {
        // The panel is hidden before the choice is reported, and also when there is no UIManager
        // to tell.
        Hide();
        if (UIManager::_inst) UIManager::_inst->ChooseWatchVideo(false);
    } else if (ga == UIWidgets::ObjectOf(BtnWatchVideo)) {
        if (UIManager::_inst) UIManager::_inst->ChooseWatchVideo(true);
    }
}

void UINoLivePanel::Reflect(FieldVisitor& v) {
    v.Field("This_Ga", This_Ga);
    v.Field("BtnClose", BtnClose);
    v.Field("BtnWatchVideo", BtnWatchVideo);
    v.Method("ShowNoLivePanel", this, &UINoLivePanel::ShowNoLivePanel);
}

}  // namespace qf
