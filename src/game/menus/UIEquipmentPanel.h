#pragma once
// The equipment locker of the main menu: three kind tabs (bow, arrow, scope), three currency tabs
// (coins, diamonds, owned), a grid of one button per catalogue item with its icon, its price or the
// owned mark, the in-use mark and the selection highlight, and the detail area of the selected item
// (name, statistics with their bars, the model turning in a RawImageFor3DBow) with the buttons to
// buy it or to put it in use. What is bought and put in use is saved at once; the bow rig and the
// arrows read the statistics of the items in use at every shot.
//
// The grid's buttons are made once, at the first opening, from the template BowPrefab (children
// "ImgBowIcon", "ImgMoney" with "TxtMoney", "TxtUnlock", "ImgUsed", "ImgBGUsed", and an optional
// "Name"), and then moved between the hidden Ga_WaitBtnList and BowGrid. Marks are shown and hidden
// by scaling them to one or zero. The statistics groups may hold a filled image "Bar": it shows the
// value against the best of the catalogue's items of that kind.
//
// A price is paid in the currency of the item's own record (a time-limited item on the owned tab
// keeps its price in diamonds), and the item in use of each kind keeps its in-use mark whatever tab
// was open before.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/equipment/EquipmentCostType.h"
#include "game/equipment/EquipmentType.h"
#include <memory>
#include <string>
#include <vector>

namespace qf {

class RawImageFor3DBow;
class Sprite;
class Text;
struct EquipmentDataPrefab;

class UIEquipmentPanel : public Component {
    QF_COMPONENT(UIEquipmentPanel)
public:
    static inline Ref<UIEquipmentPanel> _inst;

    // ---- state -------------------------------------------------------------------------------
    EquipmentType ShopEquipmentType = EquipmentType::弓;
    EquipmentCostType ShopEquipmentCostType = EquipmentCostType::Coin;
    std::vector<Ref<GameObject>> BtnBowList;  // one per catalogue record, in catalogue order
    int NowLookBow = 0, NowLookArrow = 0, NowLookAim = 0;
    Ref<GameObject> NowClickBowBtn;   // carries the selection highlight
    Ref<GameObject> NowChooseBowBtn;  // the item in use of the current kind
    Ref<RawImageFor3DBow> _3DBow;

    // ---- editor-set parts --------------------------------------------------------------------
    Ref<GameObject> EquipmentPanel;       // the detail area
    Ref<Text> EP_EquipmentName;
    Ref<GameObject> Ga_Des_Poundage;      // children "Des", "Text" (and "Bar")
    Ref<GameObject> Ga_Des_OpenBowSpeed;  // child "Text" (and "Bar")
    Ref<GameObject> EP_Remaining;         // child "Time"
    Ref<GameObject> EP_BtnUse, EP_BtnBuy, EP_ImgUsing;
    Ref<GameObject> BtnBow, BtnArrow, BtnAim;        // each with "Txt_Des"
    Ref<GameObject> BtnCoin, BtnDiamond, BtnOwned;  // each with "Txt_Des"
    Ref<GameObject> BowSV, BowGrid, Ga_WaitBtnList;
    Ref<GameObject> BowPrefab;
    Ref<GameObject> EP_ImgMessageBG;
    Ref<Text> EP_TxtMessage;
    Ref<GameObject> EP_BtnOK;
    Ref<GameObject> Ep_NotEnough;
    Ref<Text> Msg_NotEnough;
    Ref<GameObject> Msg_Close;
    std::shared_ptr<Sprite> EP_Sprite_BtnOn, EP_Sprite_BtnOff, EP_Sprite_BtnOn2, EP_Sprite_BtnOff2;
    std::shared_ptr<Sprite> EP_Sprite_Coin, EP_Sprite_Diamond;

    // ---- operations --------------------------------------------------------------------------
    // Shows the locker on the bow tab, coins sub-tab, with the bow in use selected.
    void OpenEquipmentPanel();
    void BtnShopTypeClick(GameObject* tab);
    void BtnCostTypeClick(GameObject* tab);
    // Refreshes the marks of every grid button from the profile (after equipment was granted).
    void ShowBtnBowList();
    // Shows the item of a grid button in the detail area.
    void EP_BtnBowClick(GameObject* button);
    // Use, buy, and the two message boxes' buttons.
    void EP_BtnClick(GameObject* button);
    void ShowMessage(const std::string& text);
    void ShowNotEnoughMessage(const std::string& text);
    void ChangeShopType(EquipmentType kind);
    void ChangeShopCostType(EquipmentCostType cost);
    void ShowEquipmentPanel();
    void ShowBtnList();
    void CheckNowBtnList();

    // The grid button of an equipment ID (nullptr before the first opening or for an unknown ID).
    GameObject* ButtonOf(int equipmentID) const;

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;

private:
    const EquipmentDataPrefab* Record(int equipmentID) const;
    int InUse(EquipmentType kind) const;
    int& NowLook(EquipmentType kind);
    void MakeButtons();
    void ArrangeButtons();
    void ShowStatistic(const Ref<GameObject>& group, const std::string& des, const std::string& value, float share);
    float BestOf(EquipmentType kind, float (*statistic)(const EquipmentDataPrefab&)) const;

    bool buttonsMade_ = false;  // the grid's buttons (and the use and buy handlers) exist
};

}  // namespace qf
