#include "game/menus/UIMainMenuPanel.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "game/data/SaveManager.h"

namespace qf {

QF_REGISTER_COMPONENT(UIMainMenuPanel);

namespace {
constexpr int kNewDayGiftCoins = 500;
}  // namespace

void UIMainMenuPanel::Awake() { _inst = this; }

void UIMainMenuPanel::GetNewDayGift() {
    SaveManager* save = SaveManager::_inst.get();
    if (!save) return;
    save->SetPlayerMoney(save->playerData.PlayerMoney + kNewDayGiftCoins);
    save->SaveDateTime_NewDayGift();
    Log::Error("UIMainMenuPanel: there is no reward panel to announce the daily gift of " +
               std::to_string(kNewDayGiftCoins) + " coins");
}

void UIMainMenuPanel::Reflect(FieldVisitor& v) {
    v.Method("GetNewDayGift", this, &UIMainMenuPanel::GetNewDayGift);
}

}  // namespace qf
