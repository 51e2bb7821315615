/*
 * Shows one reward at a time in a panel with two layouts: an icon with an amount, or an equipment
 * item with a 3D preview. OpenDoubleReward picks the layout and switches the other one off. For
 * equipment, the kind's icon stands in while Update keeps asking whether the preview has a
 * picture, and then the two are swapped. OK leads to GetReward, which hands the claim to the
 * sign-in panel if that is showing and then hides this one; the double button starts a rewarded
 * video instead and leaves the panel open.
 */
#include "game/menus/UIDoubleRewardPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/data/DataManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIWidgets.h"
#include "game/menus/RawImageFor3DBow.h"
#include "game/menus/UISignInPanel.h"
#include "game/services/AdsManager.h"

namespace qf {

QF_REGISTER_COMPONENT(UIDoubleRewardPanel);

namespace {

// The returned list belongs to the UI root and is only borrowed. Equipment has no icon set and
// gives nullptr, as does a missing root.
const std::vector<std::shared_ptr<Sprite>>* IconsOf(RewardType type) {
    const UIManager* root = UIManager::_inst.get();
    if (!root) return nullptr;
    switch (type) {
        case RewardType::Diamond: return &root->SpriteList_Diamond;
        case RewardType::Golden: return &root->SpriteList_Coin;
        case RewardType::Hp: return &root->SpriteList_Live;
        case RewardType::Arrow: return &root->SpriteList_Arrow;
        case RewardType::Time: return &root->SpriteList_Time;
        case RewardType::Equip: return nullptr;
    }
    return nullptr;
}

GameObject* ParentOf(GameObject* go) {
    Transform* parent = go ? go->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

bool SignInShowing() { return UISignInPanel::_inst && UISignInPanel::_inst->gameObject()->activeInHierarchy(); }

}  // namespace

void UIDoubleRewardPanel::Awake() { _inst = this; }

void UIDoubleRewardPanel::Start() {
    UIWidgets::Bind(butOk, this, [this](GameObject*) { GetReward(false); });
    UIWidgets::Bind(butDouble, this, [this](GameObject*) { OnDouble(); });
}

bool UIDoubleRewardPanel::isShowing() const { return UIWidgets::IsShowing(This_Ga); }

void UIDoubleRewardPanel::OpenDoubleReward(RewardType _type, int reward, int level, bool isDouble) {
    UIWidgets::Show(This_Ga, true);
    GameObject* amountRow = ParentOf(UIWidgets::ObjectOf(_num));
    GameObject* preview = ParentOf(UIWidgets::ObjectOf(m_3dBow));
    const int type = static_cast<int>(_type);
    // The range test relies on Time having the highest value of the amount rewards, with Equip
    // outside that range.
    if (type >= 0 && type <= static_cast<int>(RewardType::Time)) {
        if (amountRow) amountRow->SetActive(true);
        if (const auto* icons = IconsOf(_type); icons && !icons->empty() && rewardImage) {
            // Levels count from 1: level 3 takes index 2, and a level below 1 takes index 0. Level
            // 9 in a set of 5 is logged and shows index 4.
            size_t index = level >= 1 ? static_cast<size_t>(level - 1) : 0;
            if (index >= icons->size()) {
                Log::Error("UIDoubleRewardPanel: reward " + std::to_string(type) + " has no icon of level " +
                           std::to_string(level) + "; the largest shows");
                index = icons->size() - 1;
            }
            rewardImage->sprite = (*icons)[index];
        }
        UIWidgets::SetText(_num, "X" + std::to_string(reward));
        if (static_cast<size_t>(type) < parTex.size() && particle) {
            particle->sprite = parTex[static_cast<size_t>(type)];
            UIWidgets::Show(particle, true);
        } else {
            UIWidgets::Show(particle, false);
        }
        if (preview) preview->SetActive(false);
        // The doubled claim is a video's reward: offered while one is ready, for the calendar.
        UIWidgets::Show(butDouble, isDouble && SignInShowing() && AdsManager::IsRewardVideoLoaded());
    } else if (_type == RewardType::Equip) {
        UIWidgets::Show(particle, false);
        UIWidgets::Show(butDouble, false);
        if (preview) preview->SetActive(true);
        if (amountRow) amountRow->SetActive(false);
        // For equipment, the reward argument is a catalogue ID and not an amount.
        ShowEquipment(reward);
    }
}

void UIDoubleRewardPanel::ShowEquipment(int equipmentId) {
    const EquipmentDataPrefab* record = DataManager::_inst ? DataManager::_inst->FindEquipment(equipmentId) : nullptr;
    if (!record) {
        Log::Error("UIDoubleRewardPanel: there is no equipment " + std::to_string(equipmentId) + " to show");
        UIWidgets::SetText(m_3dBowName, "");
        UIWidgets::Show(m_3dBowIcon, false);
        return;
    }
    UIWidgets::SetText(m_3dBowName, record->equipmentName);
    // Kinds count from 1 and icons from 0. A kind of 0 wraps to the largest size_t, fails both
    // size tests below and hides the icon instead of reading outside the list.
    const size_t kind = static_cast<size_t>(record->equipmentType) - 1;
    if (m_3dBowIcon && kind < equipIcons.size()) m_3dBowIcon->sprite = equipIcons[kind];
    UIWidgets::Show(m_3dBowIcon, kind < equipIcons.size());
    if (m_3dBow) {
        // The kind's icon stands in until the preview has a picture to show (its first frame).
        if (RawImage* image = m_3dBow->gameObject()->GetComponent<RawImage>()) image->color.a = 0;
        m_3dBow->Set3DBow(record->equipmentMeshName, record->equipmentType);
    }
    ShowPreviewWhenReady();
}

// Swaps the icon for the preview once there is both a texture and a model. An alpha of 1 marks the
// swap as done, so the calls from Update return early from then on; ShowEquipment starts the next
// wait by setting alpha back to 0.
void UIDoubleRewardPanel::ShowPreviewWhenReady() {
    RawImage* image = m_3dBow ? m_3dBow->gameObject()->GetComponent<RawImage>() : nullptr;
    if (!image || !image->texture || image->color.a >= 1 || !m_3dBow->Ga_Bow) return;
    image->color.a = 1;
    UIWidgets::Show(m_3dBowIcon, false);
}

void UIDoubleRewardPanel::Update() {
    // Polls only while the preview is showing, so amount rewards cost nothing here.
    if (UIWidgets::IsShowing(m_3dBow)) ShowPreviewWhenReady();
}

void UIDoubleRewardPanel::OnDouble() {
    AudioManager::PlayCue(AudioEnum::按钮音效2);
    // Checked again at the click, since the calendar or the video may have gone since the panel
    // opened.
    if (!SignInShowing() || !AdsManager::IsRewardVideoLoaded() || !AdsManager::_inst) return;
    UIWidgets::Show(butDouble, false);
    AdsManager::_inst->ShowRewardVideo(static_cast<int>(AdsManager::VideoType::SignIn));
    if (GameManager* gm = GameManager::_inst.get()) gm->watchVideoState = WatchVideoState::WatchVideoForSignIn;
}

void UIDoubleRewardPanel::GetReward(bool isDB) {
    // The claim goes out before the panel hides. Without the calendar this only closes the panel.
    if (SignInShowing()) UISignInPanel::_inst->GetReward(isDB);
    UIWidgets::Show(This_Ga, false);
}

void UIDoubleRewardPanel::Reflect(FieldVisitor& v) {
    v.Field("This_Ga", This_Ga);
    v.Field("butDouble", butDouble);
    v.Field("butOk", butOk);
    v.Field("_num", _num);
    v.Field("rewardImage", rewardImage);
    v.Field("m_3dBow", m_3dBow);
    v.Field("m_3dBowName", m_3dBowName);
    v.Field("m_3dBowIcon", m_3dBowIcon);
    v.Field("equipIcons", equipIcons);
    v.Field("particle", particle);
    v.Field("parTex", parTex);
    v.Method("OpenDoubleReward", this, &UIDoubleRewardPanel::OpenDoubleReward);
    v.Method("GetReward", this, &UIDoubleRewardPanel::GetReward);
}

}  // namespace qf
