/*
 * Runs the equipment shop: a grid of item buttons filtered by a kind tab and a cost tab, and a
 * detail area for the selected item. The buttons are made once from the catalogue and afterwards
 * only moved between a waiting object and the grid. Selecting an item records its ID per kind in
 * the NowLook fields, and the use and buy buttons act on that ID. NowClickBowBtn is the selected
 * button and NowChooseBowBtn the one carrying the in-use mark; both must be kept in step with the
 * save when an item is used or bought.
 */
#include "game/menus/UIEquipmentPanel.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/data/DataManager.h"
#include "game/data/ProfileTime.h"
#include "game/data/SaveManager.h"
#include "game/match/UIWidgets.h"
#include "game/menus/RawImageFor3DBow.h"
#include "game/stage/FloatText.h"
#include <algorithm>

namespace qf {

QF_REGISTER_COMPONENT(UIEquipmentPanel);

namespace {

const Color kKindOn(98 / 255.0f, 186 / 255.0f, 245 / 255.0f, 1.0f);
const Color kCostOff(200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1.0f);
const Color kCostOn(58 / 255.0f, 58 / 255.0f, 58 / 255.0f, 1.0f);
constexpr float kButtonsApart = 160.0f;  // half the distance of the buy and use buttons when both show

Transform* Child(GameObject* object, const char* path) { return object ? object->transform()->Find(path) : nullptr; }

template <class T>
T* ChildComponent(GameObject* object, const char* path) {
    Transform* t = Child(object, path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// A mark is shown at scale one and hidden at scale zero; its object stays active.
void Mark(GameObject* button, const char* path, bool shown) {
    if (Transform* t = Child(button, path)) t->SetLocalScale(Vector3(shown ? 1.0f : 0.0f));
}

// Reads back what Mark wrote. The scale is 1 or 0, so 0.5 tells them apart without an exact float
// comparison. CheckNowBtnList uses these marks as its record of what is owned and in use.
bool Marked(GameObject* button, const char* path) {
    Transform* t = Child(button, path);
    return t && t->localScale().x > 0.5f;
}

void SetChildText(GameObject* object, const char* path, const std::string& value) {
    if (Text* text = ChildComponent<Text>(object, path)) text->text = value;
}

// A grid button's equipment ID: its name without any "BtnBow".
std::optional<int> IdOf(const GameObject* button) {
    // Both "BtnBow12" and "12" give 12; a name that leaves no number gives no ID, and callers skip
    // that button or report it.
    if (!button) return std::nullopt;
    std::string name = button->name();
    for (size_t at = name.find("BtnBow"); at != std::string::npos; at = name.find("BtnBow")) name.erase(at, 6);
    std::optional<int32_t> id = FloatText::ParseInt(name);
    if (!id) return std::nullopt;
    return *id;
}

SaveManager* Save() { return SaveManager::_inst.get(); }

// Covers permanent ownership only; items held for a time are found by TimeLeft. Without a save
// nothing is owned.
bool Owned(int id) {
    const SaveManager* save = Save();
    if (!save) return false;
    const std::vector<int>& owned = save->playerData.UnlockEquipmentList;
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

// Seconds left of a time-limited item; none when the item is not held for a time.
std::optional<int> TimeLeft(int id) {
    const SaveManager* save = Save();
    if (!save) return std::nullopt;
    const auto it = save->playerData.TimeEquipmentData.find(id);
    if (it == save->playerData.TimeEquipmentData.end()) return std::nullopt;
    // The presence of the entry is what counts: an entry with 0 seconds is still returned as held.
    return it->second;
}

std::string Percent(const std::string& number) { return "+" + number + "%"; }

float Poundage(const EquipmentDataPrefab& r) { return static_cast<float>(r.poundage); }
// Draw speed is stored with 100 as its base, so 130 is a bonus of 30.
float DrawBonus(const EquipmentDataPrefab& r) { return static_cast<float>(r.openBowSpeed - 100); }
float WindResist(const EquipmentDataPrefab& r) { return static_cast<float>(r.WindCost); }
float Zoom(const EquipmentDataPrefab& r) { return r.AimDistance; }

}  // namespace

void UIEquipmentPanel::Awake() { _inst = this; }

void UIEquipmentPanel::Start() {
    for (const Ref<GameObject>* tab : {&BtnBow, &BtnArrow, &BtnAim})
        UIWidgets::Bind(*tab, this, [this](GameObject* ga) { BtnShopTypeClick(ga); });
    for (const Ref<GameObject>* tab : {&BtnCoin, &BtnDiamond, &BtnOwned})
        UIWidgets::Bind(*tab, this, [this](GameObject* ga) { BtnCostTypeClick(ga); });
    for (const Ref<GameObject>* b : {&EP_BtnOK, &Msg_Close})
        UIWidgets::Bind(*b, this, [this](GameObject* ga) { EP_BtnClick(ga); });
    // Screens wider than the reference (in proportion) shrink the detail area to fit.
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
    // The factor 1.15 leaves some slack before shrinking starts: up to an aspect of about 0.647
    // the scale stays 1, while 0.75 gives 0.5622 / 0.75 x 1.15, about 0.86.
    const float scale = std::min(1.0f, 0.56222546f / aspect * 1.15f);
    UIWidgets::SetScale(EquipmentPanel.get(), Vector3(scale, scale, scale));
}

// ---- tabs ------------------------------------------------------------------------------------------

void UIEquipmentPanel::OpenEquipmentPanel() {
    gameObject()->SetActive(true);
    UIWidgets::Show(EP_Remaining, false);
    ChangeShopCostType(EquipmentCostType::Coin);
    UIWidgets::Show(BowSV, true);
    // The kind has to be set before ShowEquipmentPanel, which selects the item in use of the
    // current kind.
    ChangeShopType(EquipmentType::弓);
    ShowEquipmentPanel();
    // On the first opening the buttons are only made in the step before, so this is the call that
    // puts them into the grid.
    ShowBtnList();
}

void UIEquipmentPanel::BtnShopTypeClick(GameObject* tab) {
    UIWidgets::Show(BowSV, true);
    const std::pair<const Ref<GameObject>*, EquipmentType> kinds[] = {
        {&BtnBow, EquipmentType::弓}, {&BtnArrow, EquipmentType::箭}, {&BtnAim, EquipmentType::瞄准镜}};
    for (const auto& [button, kind] : kinds) {
        if (tab && *button == tab) {
            // This already refills the grid, but still for the previous kind, which is why the
            // list is built again at the end of the method.
            ChangeShopCostType(EquipmentCostType::Coin);
            ChangeShopType(kind);
            ShowEquipmentPanel();
            break;
        }
    }
    ShowBtnList();
}

// Changes the filter only; the kind stays as it was.
void UIEquipmentPanel::BtnCostTypeClick(GameObject* tab) {
    if (!tab) return;
    if (BtnCoin == tab) ChangeShopCostType(EquipmentCostType::Coin);
    else if (BtnDiamond == tab) ChangeShopCostType(EquipmentCostType::Diamond);
    else if (BtnOwned == tab) ChangeShopCostType(EquipmentCostType::Owned);
}

// Sets the kind and the look of the tabs but does not refill the grid, so callers have to follow
// it with ShowBtnList.
void UIEquipmentPanel::ChangeShopType(EquipmentType kind) {
    ShopEquipmentType = kind;
    const std::pair<const Ref<GameObject>*, EquipmentType> tabs[] = {
        {&BtnBow, EquipmentType::弓}, {&BtnArrow, EquipmentType::箭}, {&BtnAim, EquipmentType::瞄准镜}};
    for (const auto& [tab, k] : tabs) {
        const bool on = k == kind;
        if (Image* image = tab->get() ? (*tab)->GetComponent<Image>() : nullptr)
            image->sprite = on ? EP_Sprite_BtnOn : EP_Sprite_BtnOff;
        if (Text* label = ChildComponent<Text>(tab->get(), "Txt_Des")) label->color = on ? kKindOn : Color::White();
    }
}

void UIEquipmentPanel::ChangeShopCostType(EquipmentCostType cost) {
    ShopEquipmentCostType = cost;
    const std::pair<const Ref<GameObject>*, EquipmentCostType> tabs[] = {{&BtnCoin, EquipmentCostType::Coin},
                                                                          {&BtnDiamond, EquipmentCostType::Diamond},
                                                                          {&BtnOwned, EquipmentCostType::Owned}};
    for (const auto& [tab, c] : tabs) {
        const bool on = c == cost;
        if (Image* image = tab->get() ? (*tab)->GetComponent<Image>() : nullptr)
            image->sprite = on ? EP_Sprite_BtnOn2 : EP_Sprite_BtnOff2;
        if (Text* label = ChildComponent<Text>(tab->get(), "Txt_Des")) label->color = on ? kCostOn : kCostOff;
    }
    // Unlike a change of kind, a change of cost tab refills the grid itself, which also selects an
    // item.
    ShowBtnList();
}

// ---- the grid --------------------------------------------------------------------------------------

void UIEquipmentPanel::ShowEquipmentPanel() {
    UIWidgets::Show(EquipmentPanel, true);
    // Starts from the items in use and drops what was looked at before. This comes ahead of
    // MakeButtons, which ends in ShowBtnBowList and reads these IDs for the selection mark.
    NowLookBow = InUse(EquipmentType::弓);
    NowLookArrow = InUse(EquipmentType::箭);
    NowLookAim = InUse(EquipmentType::瞄准镜);
    if (!buttonsMade_) MakeButtons();
    // The item in use of this kind is selected, and its button is the one that loses the in-use
    // mark when another item is put in use.
    if (GameObject* inUse = ButtonOf(InUse(ShopEquipmentType))) {
        NowChooseBowBtn = Ref<GameObject>(inUse);
        EP_BtnBowClick(inUse);
    }
}

void UIEquipmentPanel::MakeButtons() {
    // Set before anything can fail, so a missing catalogue is reported once, and the use and buy
    // buttons are not bound a second time at a later opening.
    buttonsMade_ = true;
    UIWidgets::Bind(EP_BtnUse, this, [this](GameObject* ga) { EP_BtnClick(ga); });
    UIWidgets::Bind(EP_BtnBuy, this, [this](GameObject* ga) { EP_BtnClick(ga); });
    const DataManager* data = DataManager::_inst.get();
    if (!data || !BowPrefab) {
        Log::Error("UIEquipmentPanel: no catalogue or no button template; the grid stays empty");
        return;
    }
    // New buttons start in the waiting object and reach the grid through ShowBtnList; without a
    // waiting object the panel itself holds them.
    Transform* waiting = Ga_WaitBtnList ? Ga_WaitBtnList->transform() : transform();
    for (const auto& [id, record] : data->Dic_EquipmentData) {
        GameObject* button = Instantiate(BowPrefab.get(), waiting);
        if (!button) continue;
        // The bare ID is the link between button and catalogue; IdOf reads it back whenever the
        // button is filtered, marked or clicked.
        button->SetName(std::to_string(id));
        button->SetActive(true);
        button->transform()->SetLocalPosition(Vector3(0.0f));
        button->transform()->SetLocalScale(Vector3(1.0f));
        if (Image* icon = ChildComponent<Image>(button, "ImgBowIcon")) {
            icon->sprite = data->GetEquipmentIconByName(record.equipmentMeshName);
            if (!icon->sprite) Log::Error("UIEquipmentPanel: no icon named '" + record.equipmentMeshName + "'");
        }
        // Price, name and currency picture are written once here. Whether the price is visible is
        // decided later through the marks.
        SetChildText(button, "ImgMoney/TxtMoney", std::to_string(record.equipmentCost));
        SetChildText(button, "Name", record.equipmentName);
        if (Image* money = ChildComponent<Image>(button, "ImgMoney"))
            money->sprite = record.equipmentCostType == EquipmentCostType::Coin ? EP_Sprite_Coin : EP_Sprite_Diamond;
        UIWidgets::Bind(Ref<GameObject>(button), this, [this](GameObject* ga) { EP_BtnBowClick(ga); });
        BtnBowList.emplace_back(button);
    }
    // Sets the first marks from the save, which CheckNowBtnList needs when it picks an item.
    ShowBtnBowList();
}

// Takes the buttons back to the waiting object and returns the matching ones in list order, so the
// grid keeps the same sequence whichever tab was open before. It ends by selecting an item.
void UIEquipmentPanel::ShowBtnList() {
    Transform* waiting = Ga_WaitBtnList ? Ga_WaitBtnList->transform() : nullptr;
    Transform* grid = BowGrid ? BowGrid->transform() : nullptr;
    for (const Ref<GameObject>& ref : BtnBowList) {
        GameObject* button = ref.get();
        if (!button) continue;
        if (waiting) button->transform()->SetParent(waiting, false);
        const std::optional<int> id = IdOf(button);
        const EquipmentDataPrefab* record = id ? Record(*id) : nullptr;
        // The kind must match on every tab. The owned tab then takes items held for good or for a
        // time; the coin and diamond tabs go by currency alone, so owned items stay listed there.
        if (record && record->equipmentType == ShopEquipmentType && grid) {
            const bool shown = ShopEquipmentCostType == EquipmentCostType::Owned
                                   ? Owned(*id) || TimeLeft(*id).has_value()
                                   : record->equipmentCostType == ShopEquipmentCostType;
            if (shown) button->transform()->SetParent(grid, false);
        }
        button->transform()->SetLocalPosition(Vector3(0.0f));
        button->transform()->SetLocalScale(Vector3(1.0f));
    }
    CheckNowBtnList();
}

// Selects the item in use, failing that the first owned one, failing that the first in the grid.
// With the second button owned and the third in use, the third wins. An empty grid selects
// nothing, and the detail area keeps its last item.
void UIEquipmentPanel::CheckNowBtnList() {
    if (!BowGrid) return;
    GameObject* used = nullptr;
    GameObject* owned = nullptr;
    GameObject* first = nullptr;
    for (Transform* child : BowGrid->transform()->children()) {
        GameObject* button = child->gameObject();
        if (!button->activeSelf()) continue;
        if (!first) first = button;
        if (!owned && Marked(button, "TxtUnlock")) owned = button;
        if (Marked(button, "ImgUsed")) {
            used = button;
            break;
        }
    }
    if (used) {
        // Only an item in use is recorded here. The fallback pick below is merely looked at, so
        // NowChooseBowBtn stays on the button that really carries the mark.
        NowChooseBowBtn = Ref<GameObject>(used);
        EP_BtnBowClick(used);
    } else if (GameObject* pick = owned ? owned : first) {
        EP_BtnBowClick(pick);
    }
}

// Rebuilds the marks of all buttons from the save and the looked-at IDs. It changes neither the
// grid's content nor the detail area.
void UIEquipmentPanel::ShowBtnBowList() {
    const int bow = InUse(EquipmentType::弓), arrow = InUse(EquipmentType::箭), aim = InUse(EquipmentType::瞄准镜);
    const int current = InUse(ShopEquipmentType);
    for (const Ref<GameObject>& ref : BtnBowList) {
        GameObject* button = ref.get();
        const std::optional<int> id = IdOf(button);
        if (!button || !id) continue;
        Mark(button, "ImgUsed", false);
        Mark(button, "ImgBGUsed", false);
        const bool owned = Owned(*id);  // a time-limited item is not owned and shows its price
        Mark(button, "TxtUnlock", owned);
        Mark(button, "ImgMoney", !owned);
        Mark(button, "ImgMoney/TxtMoney", !owned);
        // One test against all three kinds is enough, because the catalogue is keyed by ID and no
        // two items share one.
        if (*id == bow || *id == arrow || *id == aim) {
            Mark(button, "ImgUsed", true);
            // Only the current kind's item counts, since this is the button that loses its mark
            // when another is put in use.
            if (*id == current) NowChooseBowBtn = ref;
        }
        if (*id == NowLookBow || *id == NowLookArrow || *id == NowLookAim) Mark(button, "ImgBGUsed", true);
    }
}

// Gives nullptr when no button has the ID; a button whose name holds no number never matches.
GameObject* UIEquipmentPanel::ButtonOf(int equipmentID) const {
    for (const Ref<GameObject>& ref : BtnBowList)
        if (ref && IdOf(ref.get()) == equipmentID) return ref.get();
    return nullptr;
}

// ---- the detail area -------------------------------------------------------------------------------

void UIEquipmentPanel::EP_BtnBowClick(GameObject* button) {
    // The tabs and a purchase also come through here to select an item, so the sound plays then as
    // well.
    AudioManager::PlayCue(AudioEnum::按钮音效4);
    const std::optional<int> id = IdOf(button);
    const EquipmentDataPrefab* record = id ? Record(*id) : nullptr;
    if (!record) {
        Log::Error(std::string("UIEquipmentPanel: no catalogue item for the button ") +
                   (button ? "'" + button->name() + "'" : "(none)"));
        return;
    }
    // The old mark goes before the new one is set, so clicking the same button twice leaves it
    // highlighted.
    if (NowClickBowBtn) Mark(NowClickBowBtn.get(), "ImgBGUsed", false);
    Mark(button, "ImgBGUsed", true);
    NowClickBowBtn = Ref<GameObject>(button);

    // Starts from the state of an item not held, with only the buy button showing; the checks
    // below change it for items the player has.
    UIWidgets::Show(EP_BtnBuy, true);
    UIWidgets::Show(EP_ImgUsing, false);
    UIWidgets::Show(EP_BtnUse, false);
    bool usable = false;
    if (Owned(*id)) {
        UIWidgets::Show(EP_BtnBuy, false);
        usable = true;
    }
    UIWidgets::Show(EP_Remaining, false);
    // Time-limited items are usable from the owned tab only. On the coin and diamond tabs the same
    // item just offers to be bought.
    if (ShopEquipmentCostType == EquipmentCostType::Owned) {
        if (const std::optional<int> left = TimeLeft(*id)) {
            UIWidgets::Show(EP_Remaining, true);
            SetChildText(EP_Remaining.get(), "Time", MinutesSecondsText(*left));
            usable = true;
        }
    }

    UIWidgets::SetText(EP_EquipmentName, record->equipmentName);
    // Goes by the open tab's kind. Each case stores the ID for that kind, which is what the use
    // and buy buttons act on later.
    switch (ShopEquipmentType) {
        case EquipmentType::瞄准镜:
            NowLookAim = *id;
            // This kind has a single statistic, shown in the first row under another label, so the
            // second row is hidden.
            UIWidgets::Show(Ga_Des_OpenBowSpeed, false);
            ShowStatistic(Ga_Des_Poundage, "Zoom In", Percent(FloatText::Format(record->AimDistance)),
                          Zoom(*record) / BestOf(EquipmentType::瞄准镜, Zoom));
            if (_3DBow) _3DBow->Set3DBow(record->equipmentMeshName, EquipmentType::瞄准镜);
            break;
        case EquipmentType::箭:
            NowLookArrow = *id;
            UIWidgets::Show(Ga_Des_OpenBowSpeed, false);
            if (_3DBow) _3DBow->Set3DBow(record->equipmentMeshName, EquipmentType::箭);
            ShowStatistic(Ga_Des_Poundage, "Resist Wind", Percent(std::to_string(record->WindCost)),
                          WindResist(*record) / BestOf(EquipmentType::箭, WindResist));
            break;
        default:
            NowLookBow = *id;
            UIWidgets::Show(Ga_Des_Poundage, true);
            UIWidgets::Show(Ga_Des_OpenBowSpeed, true);
            // The bar compares the item with the best of its kind: a value of 40 where the best is
            // 80 reads "+40%" and fills half.
            ShowStatistic(Ga_Des_Poundage, "Power", Percent(std::to_string(record->poundage)),
                          Poundage(*record) / BestOf(EquipmentType::弓, Poundage));
            // The empty label leaves the row's own text alone. A speed of 130 reads "+30%", and
            // with a best bonus of 60 the bar is half full.
            ShowStatistic(Ga_Des_OpenBowSpeed, "", Percent(std::to_string(record->openBowSpeed - 100)),
                          DrawBonus(*record) / BestOf(EquipmentType::弓, DrawBonus));
            if (_3DBow) _3DBow->Set3DBow(record->equipmentMeshName, EquipmentType::弓);
            break;
    }
    // A usable item shows either the in-use picture or the use button, not both.
    if (usable) {
        const bool inUse = *id == InUse(ShopEquipmentType);
        UIWidgets::Show(EP_ImgUsing, inUse);
        UIWidgets::Show(EP_BtnUse, !inUse);
    }
    // Comes last because the positions depend on which buttons the steps above left showing.
    ArrangeButtons();
}

void UIEquipmentPanel::ArrangeButtons() {
    // A time-limited item offers both the buy and the use button: they stand side by side.
    const bool both = UIWidgets::IsShowing(EP_BtnBuy) &&
                      (UIWidgets::IsShowing(EP_BtnUse) || UIWidgets::IsShowing(EP_ImgUsing));
    // With both showing, buy stands at x = -160 and use at 160, 320 between them; otherwise each
    // sits at 0.
    const float apart = both ? kButtonsApart : 0.0f;
    auto place = [](const Ref<GameObject>& widget, float x) {
        if (!widget) return;
        // Only x changes, so the height given in the layout is kept.
        Vector3 p = widget->transform()->localPosition();
        p.x = x;
        widget->transform()->SetLocalPosition(p);
    };
    place(EP_BtnBuy, -apart);
    place(EP_BtnUse, apart);
    place(EP_ImgUsing, apart);
}

void UIEquipmentPanel::ShowStatistic(const Ref<GameObject>& group, const std::string& des, const std::string& value,
                                     float share) {
    if (!group) return;
    UIWidgets::Show(group, true);
    if (!des.empty()) SetChildText(group.get(), "Des", des);
    SetChildText(group.get(), "Text", value);
    // The clamp turns a negative share, such as that of a draw speed below 100, into an empty bar.
    if (Image* bar = ChildComponent<Image>(group.get(), "Bar")) bar->fillAmount = std::clamp(share, 0.0f, 1.0f);
}

// Never returns 0 or less, because callers divide by the result. If no item of the kind has a
// value above 0, the answer is 1.
float UIEquipmentPanel::BestOf(EquipmentType kind, float (*statistic)(const EquipmentDataPrefab&)) const {
    float best = 0.0f;
    if (const DataManager* data = DataManager::_inst.get())
        for (const auto& [id, record] : data->Dic_EquipmentData)
            if (record.equipmentType == kind) best = std::max(best, statistic(record));
    return best > 0.0f ? best : 1.0f;
}

void UIEquipmentPanel::EP_BtnClick(GameObject* button) {
    if (!button) return;
    SaveManager* save = Save();
    if (EP_BtnUse == button) {
        AudioManager::PlayCue(AudioEnum::按钮音效4);
        if (!save) return;
        // Writes the looked-at ID to the save first; the marks and buttons below then follow it
        // without rebuilding the grid.
        if (ShopEquipmentType == EquipmentType::瞄准镜) save->SetPlayerNowChooseAim(NowLookAim);
        else if (ShopEquipmentType == EquipmentType::箭) save->SetPlayerNowChooseArrow(NowLookArrow);
        else save->SetPlayerNowChooseBow(NowLookBow);
        Mark(NowClickBowBtn.get(), "ImgUsed", true);
        UIWidgets::Show(EP_BtnUse, false);
        UIWidgets::Show(EP_ImgUsing, true);
        ArrangeButtons();
        // Skipped when both are the same button, since it would take away the mark set just above.
        if (NowChooseBowBtn && !(NowChooseBowBtn == NowClickBowBtn)) Mark(NowChooseBowBtn.get(), "ImgUsed", false);
        NowChooseBowBtn = NowClickBowBtn;
    } else if (EP_BtnBuy == button) {
        const int id = NowLook(ShopEquipmentType);
        const EquipmentDataPrefab* record = Record(id);
        if (!save || !record) return;
        // Keeps an owned item from being paid for twice. An item held for a time is not owned in
        // this sense and can still be bought for good.
        if (Owned(id)) {
            Log::Error("UIEquipmentPanel: item " + std::to_string(id) + " is owned already; nothing is sold");
            return;
        }
        const bool diamonds = record->equipmentCostType == EquipmentCostType::Diamond;
        const int balance = diamonds ? save->playerData.PlayerDiamond : save->playerData.PlayerMoney;
        // A balance equal to the price is enough: 300 coins buy an item for 300 and leave 0.
        if (balance < record->equipmentCost) {
            AudioManager::PlayCue(AudioEnum::按钮音效1);
            ShowNotEnoughMessage(diamonds ? "Not enough diamonds!" : "Not enough coins!");
            return;
        }
        AudioManager::PlayCue(AudioEnum::购买音效);
        ShowMessage("Completed successully!");
        // The item first, then the price: an interrupted purchase never takes money for nothing.
        save->UnlockEquipment(id);
        // A bought item is put in use at once, in the slot of the open tab's kind.
        if (ShopEquipmentType == EquipmentType::瞄准镜) save->SetPlayerNowChooseAim(id);
        else if (ShopEquipmentType == EquipmentType::箭) save->SetPlayerNowChooseArrow(id);
        else save->SetPlayerNowChooseBow(id);
        if (diamonds) save->SetPlayerDiamond(balance - record->equipmentCost);
        else save->SetPlayerMoney(balance - record->equipmentCost);

        // Cleared before the bought button is marked, so the mark survives when both are the same,
        // as when a time-limited item in use is bought for good.
        if (NowChooseBowBtn) Mark(NowChooseBowBtn.get(), "ImgUsed", false);
        GameObject* bought = NowClickBowBtn.get();
        Mark(bought, "ImgUsed", true);
        Mark(bought, "ImgMoney/TxtMoney", false);
        Mark(bought, "ImgMoney", false);
        Mark(bought, "TxtUnlock", true);
        Mark(bought, "ImgBGUsed", true);
        UIWidgets::Show(EP_BtnUse, false);
        UIWidgets::Show(EP_BtnBuy, false);
        UIWidgets::Show(EP_ImgUsing, true);
        ArrangeButtons();
        // Finds the bought item by its fresh in-use mark, records it in NowChooseBowBtn and
        // selects it again, so the detail area now treats it as owned and in use.
        CheckNowBtnList();
    } else if (EP_BtnOK == button) {
        AudioManager::PlayCue(AudioEnum::按钮音效3);
        UIWidgets::Show(EP_ImgMessageBG, false);
    } else if (Msg_Close == button) {
        AudioManager::PlayCue(AudioEnum::按钮音效3);
        UIWidgets::Show(Ep_NotEnough, false);
    }
}

void UIEquipmentPanel::ShowMessage(const std::string& text) {
    UIWidgets::Show(EP_ImgMessageBG, true);
    UIWidgets::SetText(EP_TxtMessage, text);
}

// Uses its own box, closed by Msg_Close, while ShowMessage's box is closed by EP_BtnOK; the two
// can be changed separately.
void UIEquipmentPanel::ShowNotEnoughMessage(const std::string& text) {
    UIWidgets::Show(Ep_NotEnough, true);
    UIWidgets::SetText(Msg_NotEnough, text);
}

// ---- data ------------------------------------------------------------------------------------------

const EquipmentDataPrefab* UIEquipmentPanel::Record(int equipmentID) const {
    return DataManager::_inst ? DataManager::_inst->FindEquipment(equipmentID) : nullptr;
}

// Any kind other than arrow and scope falls to the bow slot, and NowLook divides the kinds the
// same way. Without a save the answer is 0.
int UIEquipmentPanel::InUse(EquipmentType kind) const {
    const SaveManager* save = Save();
    if (!save) return 0;
    switch (kind) {
        case EquipmentType::箭: return save->playerData.NowChooseArrow;
        case EquipmentType::瞄准镜: return save->playerData.NowChooseAim;
        default: return save->playerData.NowChooseBow;
    }
}

// Returns the field itself and not a copy, so an assignment through it would change the selection
// of that kind.
int& UIEquipmentPanel::NowLook(EquipmentType kind) {
    switch (kind) {
        case EquipmentType::箭: return NowLookArrow;
        case EquipmentType::瞄准镜: return NowLookAim;
        default: return NowLookBow;
    }
}

// buttonsMade_ is not published here, although the button list it goes with is.
void UIEquipmentPanel::Reflect(FieldVisitor& v) {
    v.Field("ShopEquipmentType", ShopEquipmentType);
    v.Field("ShopEquipmentCostType", ShopEquipmentCostType);
    v.Field("BtnBowList", BtnBowList);
    v.Field("NowLookBow", NowLookBow);
    v.Field("NowLookArrow", NowLookArrow);
    v.Field("NowLookAim", NowLookAim);
    v.Field("NowClickBowBtn", NowClickBowBtn);
    v.Field("NowChooseBowBtn", NowChooseBowBtn);
    v.Field("_3DBow", _3DBow);
    v.Field("EquipmentPanel", EquipmentPanel);
    v.Field("EP_EquipmentName", EP_EquipmentName);
    v.Field("Ga_Des_Poundage", Ga_Des_Poundage);
    v.Field("Ga_Des_OpenBowSpeed", Ga_Des_OpenBowSpeed);
    v.Field("EP_Remaining", EP_Remaining);
    v.Field("EP_BtnUse", EP_BtnUse);
    v.Field("EP_BtnBuy", EP_BtnBuy);
    v.Field("EP_ImgUsing", EP_ImgUsing);
    v.Field("BtnBow", BtnBow);
    v.Field("BtnArrow", BtnArrow);
    v.Field("BtnAim", BtnAim);
    v.Field("BtnCoin", BtnCoin);
    v.Field("BtnDiamond", BtnDiamond);
    v.Field("BtnOwned", BtnOwned);
    v.Field("BowSV", BowSV);
    v.Field("BowGrid", BowGrid);
    v.Field("Ga_WaitBtnList", Ga_WaitBtnList);
    v.Field("BowPrefab", BowPrefab);
    v.Field("EP_ImgMessageBG", EP_ImgMessageBG);
    v.Field("EP_TxtMessage", EP_TxtMessage);
    v.Field("EP_BtnOK", EP_BtnOK);
    v.Field("Ep_NotEnough", Ep_NotEnough);
    v.Field("Msg_NotEnough", Msg_NotEnough);
    v.Field("Msg_Close", Msg_Close);
    v.Field("EP_Sprite_BtnOn", EP_Sprite_BtnOn);
    v.Field("EP_Sprite_BtnOff", EP_Sprite_BtnOff);
    v.Field("EP_Sprite_BtnOn2", EP_Sprite_BtnOn2);
    v.Field("EP_Sprite_BtnOff2", EP_Sprite_BtnOff2);
    v.Field("EP_Sprite_Coin", EP_Sprite_Coin);
    v.Field("EP_Sprite_Diamond", EP_Sprite_Diamond);
    v.Method("OpenEquipmentPanel", this, &UIEquipmentPanel::OpenEquipmentPanel);
    v.Method("ShowBtnBowList", this, &UIEquipmentPanel::ShowBtnBowList);
    v.Method("ShowMessage", this, &UIEquipmentPanel::ShowMessage);
    v.Method("ShowNotEnoughMessage", this, &UIEquipmentPanel::ShowNotEnoughMessage);
}

}  // namespace qf
