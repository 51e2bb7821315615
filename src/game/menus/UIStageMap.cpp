/*
 * Brings the stage map up while keeping whichever of its two screens was showing. ShowMap
 * activates the main menu, this object and any hidden parents, and sets shown_, which stops a
 * later Start from hiding the screens again.
 */
#include "game/menus/UIStageMap.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "game/match/UIManager.h"
#include "game/match/UIWidgets.h"

namespace qf {

QF_REGISTER_COMPONENT(UIStageMap);

namespace {
GameObject* MainMenuObject() {
    const UIManager* root = UIManager::_inst.get();
    return root ? root->Ga_UIMainMenuPanel.get() : nullptr;
}
}  // namespace

void UIStageMap::Awake() { _inst = this; }

void UIStageMap::Start() {
    if (shown_) return;
    UIWidgets::Show(AreaScreen, false);
    UIWidgets::Show(StageScreen, false);
}

bool UIStageMap::IsShowing() const {
    return UIWidgets::IsShowing(AreaScreen) || UIWidgets::IsShowing(StageScreen);
}

void UIStageMap::ShowMap() {
    shown_ = true;
    if (GameObject* menu = MainMenuObject()) menu->SetActive(true);
    gameObject()->SetActive(true);
    // With either reference unset no default is chosen. activeSelf ignores the parents, so a
    // screen hidden only through a parent still counts as the one showing.
    if (AreaScreen && StageScreen && !AreaScreen->activeSelf() && !StageScreen->activeSelf()) AreaScreen->SetActive(true);
    // A content area the main menu has hidden (its other screen shows) is shown again with the map.
    for (Transform* up = transform()->parent(); up && !gameObject()->activeInHierarchy(); up = up->parent())
        up->gameObject()->SetActive(true);
}

void UIStageMap::Reflect(FieldVisitor& v) {
    v.Field("AreaScreen", AreaScreen);
    v.Field("StageScreen", StageScreen);
    v.Method("ShowMap", this, &UIStageMap::ShowMap);
}

}  // namespace qf
