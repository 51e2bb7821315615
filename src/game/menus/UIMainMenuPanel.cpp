#include "game/menus/UIMainMenuPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "game/data/SaveManager.h"

namespace qf {

QF_REGISTER_COMPONENT(UIMainMenuPanel);

namespace {
constexpr int kNewDayGiftCoins = 500;
}  // namespace

void UIMainMenuPanel::Awake() { _inst = this; }

void UIMainMenuPanel::MainMenuStart() {
    if (_UIChallengePanel) _UIChallengePanel->SetActive(true);
    if (BtnGame) BtnGame->transform()->SetLocalScale({1.2f, 1.2f, 1.2f});
    if (ImgContent) ImgContent->SetActive(true);
}

void UIMainMenuPanel::Bottom_BtnClick(GameObject* button) {
    Log::Error(std::string("UIMainMenuPanel: the bottom buttons have no screens to switch to: ") +
               (button ? button->name() : "nothing"));
}

void UIMainMenuPanel::GetNewDayGift() {
    SaveManager* save = SaveManager::_inst.get();
    if (!save) return;
    save->AddPlayerMoney(kNewDayGiftCoins);
    save->SaveDateTime_NewDayGift();
    Log::Error("UIMainMenuPanel: there is no reward panel to announce the daily gift of " +
               std::to_string(kNewDayGiftCoins) + " coins");
}

void UIMainMenuPanel::Reflect(FieldVisitor& v) {
    v.Field("ImgContent", ImgContent);
    v.Field("_UIChallengePanel", _UIChallengePanel);
    v.Field("BtnGame", BtnGame);
    v.Field("BtnEquipment", BtnEquipment);
    v.Field("WhitePanel", WhitePanel);
    v.Method("MainMenuStart", this, &UIMainMenuPanel::MainMenuStart);
    v.Method("GetNewDayGift", this, &UIMainMenuPanel::GetNewDayGift);
}

}  // namespace qf
