/*
 * Offers more arrows or more time during a match and passes the player's choice to
 * UIPVEFightPanel. ShowSupplePanel fills in the texts and icon for the kind asked for and lays out
 * the buttons; BtnClick then charges diamonds, asks for the video or declines. The amounts shown
 * here are only text, so a change to what is granted has to be matched in both places.
 */
#include "game/menus/UISupplePanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/SaveManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/match/UIWidgets.h"
#include "game/services/AdsManager.h"

namespace qf {

QF_REGISTER_COMPONENT(UISupplePanel);

namespace {
// An empty list gives a null sprite, which clears the icon instead of reading past the end.
std::shared_ptr<Sprite> FirstOf(const std::vector<std::shared_ptr<Sprite>>& list) {
    return list.empty() ? nullptr : list.front();
}
}  // namespace

void UISupplePanel::Awake() { _inst = this; }

void UISupplePanel::Start() {
    for (const Ref<Button>* b : {&BtnBuy, &BtnWV, &BtnClose})
        UIWidgets::Bind(*b, this, [this](GameObject* ga) { BtnClick(ga); });
}

// Sets the video button back to full size on every frame, so no other scale given to it lasts.
void UISupplePanel::Update() { UIWidgets::SetScale(UIWidgets::ObjectOf(BtnWV), {1, 1, 1}); }

void UISupplePanel::ShowSupplePanel(ShopType shopType) {
    // Asked once per opening: the layout does not follow a video that becomes ready later. Without
    // a video the buy button moves from x -181 to 0, since it then stands alone.
    const bool video = AdsManager::IsRewardVideoLoaded();
    UIWidgets::Show(BtnWV, video);
    UIWidgets::SetLocalPosition(UIWidgets::ObjectOf(BtnBuy), video ? Vector3(-181, -31, 0) : Vector3(0, -31, 0));
    NowShopType = shopType;
    UIWidgets::Show(This_Ga, true);
    UIManager* root = UIManager::_inst.get();
    if (shopType == ShopType::箭) {
        UIWidgets::SetText(Txt_Title, "NO MORE ARROWS!");
        UIWidgets::SetText(Txt_Number, "+3");
        if (Img_Icon && root) Img_Icon->sprite = FirstOf(root->SpriteList_Arrow);
    } else if (shopType == ShopType::时间) {
        UIWidgets::SetText(Txt_Title, "NO MORE TIMES!");
        UIWidgets::SetText(Txt_Number, "+15S");
        if (Img_Icon && root) Img_Icon->sprite = FirstOf(root->SpriteList_Time);
    }
    const int diamonds = SaveManager::_inst ? SaveManager::_inst->playerData.PlayerDiamond : 0;
    UIWidgets::SetText(Txt_Diamond, std::to_string(diamonds));
}

void UISupplePanel::BtnClick(GameObject* ga) {
    Log::Info(std::string("ga:") + (ga ? ga->name() : "null"));
    if (!ga) return;
    if (ga == UIWidgets::ObjectOf(BtnBuy)) {
        SaveManager* save = SaveManager::_inst.get();
        // Exactly 10 diamonds are enough; with 9 the press does nothing and the offer stays open.
        if (!save || save->playerData.PlayerDiamond < kDiamondPrice) return;
        save->AddPlayerDiamond(-kDiamondPrice);
        // Paying reaches the same panel as the video does, but through the call that gives the
        // help, with no video in between.
        if (UIPVEFightPanel::_inst) UIPVEFightPanel::_inst->WatchVideoToGetHelp();
    } else if (ga == UIWidgets::ObjectOf(BtnWV)) {
        if (UIPVEFightPanel::_inst) UIPVEFightPanel::_inst->IsWathcVideo(true);
    } else if (ga == UIWidgets::ObjectOf(BtnClose)) {
        // `false` reports that the offer was declined, and it is sent before the panel hides. This
        // is the only button whose branch hides the panel here; after the other two that is left
        // to the code they call.
        if (UIPVEFightPanel::_inst) UIPVEFightPanel::_inst->IsWathcVideo(false);
        CloseSupplePanel();
    }
}

void UISupplePanel::CloseSupplePanel() { UIWidgets::Show(This_Ga, false); }

void UISupplePanel::Reflect(FieldVisitor& v) {
    v.Field("This_Ga", This_Ga);
    v.Field("Txt_Title", Txt_Title);
    v.Field("Txt_Diamond", Txt_Diamond);
    v.Field("Img_Icon", Img_Icon);
    v.Field("Txt_Number", Txt_Number);
    v.Field("BtnBuy", BtnBuy);
    v.Field("BtnWV", BtnWV);
    v.Field("BtnClose", BtnClose);
    v.Field("NowShopType", NowShopType);
    v.Method("ShowSupplePanel", this, &UISupplePanel::ShowSupplePanel);
    v.Method("CloseSupplePanel", this, &UISupplePanel::CloseSupplePanel);
}

}  // namespace qf
