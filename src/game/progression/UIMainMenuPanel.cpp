#include "game/progression/UIMainMenuPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "game/progression/SaveManager.h"

namespace qf {

QF_REGISTER_COMPONENT(UIMainMenuPanel);

void UIMainMenuPanel::Awake() { _inst = this; }

// The reward panel that announces the gift comes with the menu's own work.
void UIMainMenuPanel::GetNewDayGift() {
    SaveManager* save = SaveManager::_inst.get();
    if (!save) return;
    save->SetPlayerMoney(save->playerData.PlayerMoney + 500);
    save->SaveDateTime_NewDayGift();
}

void UIMainMenuPanel::Reflect(FieldVisitor& v) {
    v.Method("GetNewDayGift", this, &UIMainMenuPanel::GetNewDayGift);
}

}  // namespace qf
