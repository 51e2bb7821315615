// The UI root's developer panel: switches for testing stages and shortcuts that fill the profile.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIWidgets.h"
#include "game/runtime/ConfigureManager.h"
#include <algorithm>

namespace qf {

// Takes the flag by reference so that the flag and its tick change together; setting a flag
// elsewhere needs ShowSwitchTicks to bring the ticks back in line.
void UIManager::ToggleSwitch(bool& value, const Ref<GameObject>& tick) {
    value = !value;
    UIWidgets::Show(tick, value);
}

// Copies all four flags to their ticks without changing them. Start calls it right after clearing
// the flags.
void UIManager::ShowSwitchTicks() {
    UIWidgets::Show(ChooseInfinite, GM_Infinite);
    UIWidgets::Show(ChooseDoubleScore, GM_DoubleScore);
    UIWidgets::Show(ChooseNoWind, GM_NoWind);
    UIWidgets::Show(ChooseNoBowInertia, GM_NoBowInertia);
}

void UIManager::GM_BtnClick(GameObject* ga) {
    if (!ga) return;
    auto is = [ga](const Ref<Button>& b) { return ga == UIWidgets::ObjectOf(b); };
    // May be null when no profile is loaded, so each branch that changes the profile tests it
    // first.
    SaveManager* save = SaveManager::_inst.get();
    if (is(BtnGMClose)) {
        UIWidgets::Show(GMPanel, false);
    } else if (is(BtnInfinite)) {
        ToggleSwitch(GM_Infinite, ChooseInfinite);
    } else if (is(BtnDoubleScore)) {
        ToggleSwitch(GM_DoubleScore, ChooseDoubleScore);
    } else if (is(BtnNoWind)) {
        ToggleSwitch(GM_NoWind, ChooseNoWind);
    } else if (is(BtnNoBowInertia)) {
        ToggleSwitch(GM_NoBowInertia, ChooseNoBowInertia);
    } else if (is(BtnUnlockAllStage)) {
        // The number of stages to unlock is the length of the current configuration's
        // StageCoinList.
        if (GameManager* gm = GameManager::_inst.get())
            gm->UnlockAllStages(static_cast<int>(ConfigureManager::Current().StageCoinList.size()));
    } else if (is(BtnDoubleCoin)) {
        // Adds the balance to itself with a saturating sum, so a huge balance stops at the limit
        // instead of wrapping negative. The minimum of 1 lets doubling start from nothing: 0
        // becomes 1, then 2, then 4, while 300 becomes 600.
        if (save) save->SetPlayerMoney(std::max(1, math::SaturatingAdd(save->playerData.PlayerMoney, save->playerData.PlayerMoney)));
    } else if (is(BtnDoubleDiamond)) {
        // Same rule as for the coins: 0 becomes 1, and the sum cannot overflow.
        if (save) save->SetPlayerDiamond(std::max(1, math::SaturatingAdd(save->playerData.PlayerDiamond, save->playerData.PlayerDiamond)));
    } else if (is(BtnDoubleLive)) {
        if (save) save->playerData.NowHP(std::max(1, save->playerData.NowHP()));
    }
}

}  // namespace qf
