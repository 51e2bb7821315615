/*
 * Chooses a bow from the equipment data and the save, then works the locker panel through its
 * click handlers in the order a person would tap. The handlers' outcome is not taken on trust:
 * success is read back from the save at the end.
 */
#include "game/autoplay/AutoPlayLocker.h"
#include "engine/core/GameObject.h"
#include "game/data/DataManager.h"
#include "game/data/SaveManager.h"
#include "game/match/UIManager.h"
#include "game/menus/UIEquipmentPanel.h"
#include <algorithm>
#include <ostream>

namespace qf {
namespace {

bool Owned(const PlayerData& p, int id) {
    return std::find(p.UnlockEquipmentList.begin(), p.UnlockEquipmentList.end(), id) != p.UnlockEquipmentList.end();
}

// The most powerful bow, stronger than the one in use, that is owned or that the purse pays for;
// nullptr if none.
const EquipmentDataPrefab* BestBow(const DataManager& data, const PlayerData& p) {
    const EquipmentDataPrefab* inUse = data.FindEquipment(p.NowChooseBow);
    // With no record for the bow in use, the power to beat is 0, so a bow of any positive poundage
    // qualifies.
    const int power = inUse ? inUse->poundage : 0;
    const EquipmentDataPrefab* best = nullptr;
    for (const auto& [id, e] : data.Dic_EquipmentData) {
        if (e.equipmentType != EquipmentType::弓 || e.poundage <= power) continue;
        const int purse = e.equipmentCostType == EquipmentCostType::Diamond ? p.PlayerDiamond : p.PlayerMoney;
        // An owned bow skips the price test, and a price equal to the purse still passes: 1500
        // coins buy a bow costing 1500.
        if (!Owned(p, id) && purse < e.equipmentCost) continue;
        // On equal poundage the first one met stays. The pointer refers into the data's own table,
        // so it is good only while that entry exists.
        if (!best || e.poundage > best->poundage) best = &e;
    }
    return best;
}

// The game's locker, or one made now (`made` says which).
UIEquipmentPanel* Locker(bool& made) {
    made = false;
    if (UIEquipmentPanel* locker = UIEquipmentPanel::_inst.get()) return locker;
    UIManager* root = UIManager::_inst.get();
    GameObject* panel = root ? root->CreatePopUp(root->Prefab_UIEquipmentPanel) : nullptr;
    made = panel != nullptr;
    return panel ? panel->GetComponent<UIEquipmentPanel>() : nullptr;
}

}  // namespace

bool AutoPlayLocker::BuyBetterBow(std::ostream& out) {
    const DataManager* data = DataManager::_inst.get();
    const SaveManager* save = SaveManager::_inst.get();
    if (!data || !save) return false;
    const EquipmentDataPrefab* bow = BestBow(*data, save->playerData);
    if (!bow) return false;
    bool made = false;
    UIEquipmentPanel* locker = Locker(made);
    if (!locker) return false;
    // Read before the clicks, since a purchase changes the list; it picks both the buttons and the
    // line printed.
    const bool owned = Owned(save->playerData, bow->equipmentID);
    // A locker made just now counts as not showing, so it is hidden again afterwards.
    const bool wasShowing = !made && locker->gameObject()->activeSelf();
    locker->OpenEquipmentPanel();
    if (bow->equipmentCostType == EquipmentCostType::Diamond) locker->BtnCostTypeClick(locker->BtnDiamond.get());
    locker->EP_BtnBowClick(locker->ButtonOf(bow->equipmentID));
    if (owned) {
        locker->EP_BtnClick(locker->EP_BtnUse.get());
    } else {
        locker->EP_BtnClick(locker->EP_BtnBuy.get());
        locker->EP_BtnClick(locker->EP_BtnOK.get());
    }
    if (!wasShowing) locker->gameObject()->SetActive(false);
    // Reached with the locker already put back as it was, so a purchase that did not go through
    // leaves no panel open and prints nothing.
    if (save->playerData.NowChooseBow != bow->equipmentID || !Owned(save->playerData, bow->equipmentID)) return false;
    out << "locker: ";
    if (owned) out << "put " << bow->equipmentName << " (bow " << bow->equipmentID << ") in use\n";
    else
        out << "bought " << bow->equipmentName << " (bow " << bow->equipmentID << ") for " << bow->equipmentCost
            << (bow->equipmentCostType == EquipmentCostType::Diamond ? " diamonds" : " coins") << ", now in use\n";
    out.flush();
    return true;
}

}  // namespace qf
