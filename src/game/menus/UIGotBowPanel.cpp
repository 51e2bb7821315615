/*
 * Shows the pop-up that presents a gift bow, in one of three forms chosen by _curType: a timed
 * trial with an optional reward video, a bow to put in use, or a bow to claim once a countdown has
 * run out. OpenGotBowPanel runs Init to fill the texts, buttons and 3D preview, then activates the
 * object and animates its body. OnEquip carries out the choice through the profile, while Update
 * reveals the preview, follows the countdown and closes the panel after its message. One instance
 * serves repeated openings, so Init has to undo what an earlier form left behind.
 */
#include "game/menus/UIGotBowPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/data/DataManager.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/match/UIWidgets.h"
#include "game/menus/RawImageFor3DBow.h"
#include "game/menus/UIEquipmentPanel.h"
#include "game/menus/UIStageAreaPanel.h"
#include "game/services/AdsManager.h"

namespace qf {

QF_REGISTER_COMPONENT(UIGotBowPanel);

namespace {

// Kills a running tween on the same transform first, so that two animations never drive its scale
// at once when the pop-up is reopened quickly.
void PopIn(GameObject* body) {
    if (!body) return;
    Transform* t = body->transform();
    Tweens::Kill(t);
    t->SetLocalScale(Vector3(0));
    Tweens::Scale(t, 1.0f, 0.5f).SetEase(Ease::InSine);
}

void Clickable(const Ref<Button>& button, bool on) {
    if (button) button->interactable = on;
}

// Without a PVE panel the answer is false, so outside those results OnEquip does not move on to
// the next mission.
bool LeftResultWithNext() {
    const UIPVEFightPanel* pve = UIPVEFightPanel::_inst.get();
    return pve && pve->ResultType == ResultButType::Next;
}

}  // namespace

void UIGotBowPanel::Awake() {
    _inst = this;
    _hideTime = 2.0f;
    UIWidgets::Show(m_Bg, false);
    UIWidgets::Show(m_messg, false);
    // Made on demand and opened by its opener (the PVE results open it after the star animation):
    // until then nothing of it shows. A copy of an inactive template wakes as it is opened.
    if (!opening_) gameObject()->SetActive(false);
}

// Returns nullptr, after logging, when the root, its template or the component is missing, so
// callers must check the result.
UIGotBowPanel* UIGotBowPanel::GetOrCreate() {
    if (_inst) return _inst.get();
    UIManager* root = UIManager::_inst.get();
    GameObject* made = root ? root->CreatePopUp(root->Prefab_UIGotBowPanel) : nullptr;
    UIGotBowPanel* panel = made ? made->GetComponent<UIGotBowPanel>() : nullptr;
    if (!panel) Log::Error("UIGotBowPanel: the UI root has no bow gift template (Prefab_UIGotBowPanel)");
    return panel;
}

void UIGotBowPanel::OpenGotBowPanel(GotBowType _type) {
    _curType = _type;
    Init();
    opening_ = true;
    // Activation may run Awake right here; opening_ is set around it so that Awake does not switch
    // the object off again. Awake also hides m_Bg, which is why the background is shown only
    // afterwards.
    gameObject()->SetActive(true);
    opening_ = false;
    UIWidgets::Show(m_messg, false);
    UIWidgets::Show(m_Bg, true);
    PopIn(m_Effct.get());
}

void UIGotBowPanel::Init() {
    // The enum's numeric value doubles as the catalogue's equipment ID, so a new gift type must
    // take the ID of its bow. With no record the panel still opens, but with an empty name, no
    // trial and no model set.
    const int id = static_cast<int>(_curType);
    const EquipmentDataPrefab* record = DataManager::_inst ? DataManager::_inst->FindEquipment(id) : nullptr;
    if (!record) Log::Error("UIGotBowPanel: the catalogue has no bow " + std::to_string(id));
    const std::string name = record ? record->equipmentName : std::string();

    switch (_curType) {
        case GotBowType::TimeBow11:
            UIWidgets::SetText(m_Title, "Congratulations!");
            UIWidgets::SetText(m_watchTest, "You can try the " + name + "\nfor free for 30 minutes.");
            UIWidgets::Show(m_watchTest, true);
            UIWidgets::Show(m_bow2, false);
            UIWidgets::Show(m_Ename, false);
            UIWidgets::Show(m_butClose, true);
            UIWidgets::Show(m_butWatch, true);
            UIWidgets::Show(m_butEquip, false);
            UIWidgets::Show(m_watch, AdsManager::IsRewardVideoLoaded());
            // The trial is granted as the panel is filled, not on a button press, so each call of
            // Init in this form writes to the profile.
            if (SaveManager* save = SaveManager::_inst.get(); save && record) save->TimeEquipment(id, kTrialSeconds);
            break;
        case GotBowType::GotBow3:
            UIWidgets::SetText(m_Title, "YOU GOT");
            UIWidgets::SetText(m_Ename, name);
            UIWidgets::SetText(m_butText, "EQUIP");
            UIWidgets::Show(m_bow2, false);
            UIWidgets::Show(m_watchTest, false);
            UIWidgets::Show(m_butClose, false);
            UIWidgets::Show(m_butWatch, false);
            UIWidgets::Show(m_Ename, true);
            // Update may have disabled this same button during an earlier countdown form, so it is
            // enabled explicitly.
            Clickable(m_butEquip, true);
            UIWidgets::Show(m_butEquip, true);
            break;
        case GotBowType::GotBow2:
            UIWidgets::SetText(m_Title, name);
            UIWidgets::SetText(m_butText, "CLAIM");
            UIWidgets::SetText(m_bow2Test, "Claim for free in 24:00:00");
            shownCountdown_.clear();
            // An empty countdown is a real value meaning "finished", so the cleared text alone
            // cannot force a refresh. If the time left is already empty, comparing "" with ""
            // finds no change and the label would stay at 24:00:00; the flag makes the first
            // Update write 00:00:00.
            countdownShown_ = false;
            UIWidgets::Show(m_bow2, true);
            UIWidgets::Show(m_butClose, true);
            UIWidgets::Show(m_watchTest, false);
            UIWidgets::Show(m_Ename, false);
            UIWidgets::Show(m_butWatch, false);
            UIWidgets::Show(m_butEquip, true);
            break;
    }

    UIWidgets::Show(m_bowIcon, true);
    if (RawImageFor3DBow* preview = m_3DBow.get()) {
        // Transparent until a texture exists; m_bowIcon stands in for the model meanwhile.
        if (RawImage* image = preview->gameObject()->GetComponent<RawImage>()) image->color.a = 0;
        if (record) preview->Set3DBow(record->equipmentMeshName, EquipmentType::弓);
    }
    ShowPreviewWhenReady();

    // Init runs at every opening, so the handlers of the previous one are dropped before binding
    // again.
    for (const Ref<Button>* b : {&m_butEquip, &m_butWatch, &m_butClose})
        if (*b) (*b)->onClick.RemoveAllListeners();
    UIWidgets::Bind(m_butEquip, this, [this](GameObject* ga) { OnEquip(ga); });
    UIWidgets::Bind(m_butWatch, this, [this](GameObject* ga) { OnEquip(ga); });
    UIWidgets::Bind(m_butClose, this, [this](GameObject* ga) { OnClose(ga); });
}

// Serves both the equip and the watch button; the action depends on _curType, not on which one was
// pressed.
void UIGotBowPanel::OnEquip(GameObject*) {
    AudioManager::PlayCue(AudioEnum::按钮音效4);
    SaveManager* save = SaveManager::_inst.get();
    switch (_curType) {
        case GotBowType::TimeBow11:
            if (LeftResultWithNext())
                if (UIStageAreaPanel* area = UIStageAreaPanel::_inst.get()) area->OpenNextMissionDataPanelBegin();
            // Asked again at the click, since availability may have changed since Init. With no
            // video loaded the panel simply closes.
            if (AdsManager::IsRewardVideoLoaded()) {
                if (AdsManager* ads = AdsManager::_inst.get())
                    ads->ShowRewardVideo(static_cast<int>(AdsManager::VideoType::addBow));
                if (GameManager* gm = GameManager::_inst.get())
                    gm->watchVideoState = WatchVideoState::WatchVideoForInterstitial;
            }
            gameObject()->SetActive(false);
            return;
        case GotBowType::GotBow3:
            if (save) save->SetPlayerNowChooseBow(static_cast<int>(GotBowType::GotBow3));
            break;
        case GotBowType::GotBow2:
            // Any text left in the countdown value blocks the claim, as does a missing profile;
            // nothing is changed then and the panel stays open.
            if (!save || !save->GetStrFristLoginValue().empty()) return;
            save->UnlockEquipment(static_cast<int>(GotBowType::GotBow2));
            save->SetFristLogin();
            gameObject()->SetActive(false);
            break;
    }
    // The locker may not exist yet; if it does, its marks are refreshed to match the changed
    // profile.
    if (UIEquipmentPanel* locker = UIEquipmentPanel::_inst.get()) locker->ShowBtnBowList();
    ShowMessage();
}

// Closing the trial form does not take the trial back, because Init has already granted it.
void UIGotBowPanel::OnClose(GameObject*) { gameObject()->SetActive(false); }

void UIGotBowPanel::ShowMessage() {
    if (!m_messg) return;
    m_messg->SetActive(true);
    PopIn(m_messg.get());
}

void UIGotBowPanel::ShowPreviewWhenReady() {
    // The preview's picture shows once it has something to show (its render texture).
    RawImageFor3DBow* preview = m_3DBow.get();
    RawImage* image = preview ? preview->gameObject()->GetComponent<RawImage>() : nullptr;
    // The alpha test makes this a one-time switch although Update calls it every frame: at alpha 0
    // it waits for a texture, then sets 1 and hides the icon, and later calls return here.
    if (!image || !image->texture || image->color.a >= 1) return;
    image->color.a = 1;
    UIWidgets::Show(m_bowIcon, false);
}

void UIGotBowPanel::Update() {
    // The timer runs only while the message is showing, and its end closes the whole panel, not
    // just the message.
    if (m_messg && m_messg->activeSelf()) {
        _hideTime -= Time::deltaTime();
        if (_hideTime < 0) gameObject()->SetActive(false);
    }
    if (_curType == GotBowType::GotBow2) {
        const SaveManager* save = SaveManager::_inst.get();
        // Without a profile this refers to shownCountdown_ itself, so after the first write the
        // comparison below finds no change.
        const std::string& left = save ? save->StrTimeFristLoginValue : shownCountdown_;
        Clickable(m_butEquip, left.empty());
        if (!countdownShown_ || left != shownCountdown_) {
            shownCountdown_ = left;
            countdownShown_ = true;
            UIWidgets::SetText(m_bow2Test, "Claim for free in " + (left.empty() ? std::string("00:00:00") : left));
        }
    }
    ShowPreviewWhenReady();
}

// The working state opening_, shownCountdown_ and countdownShown_ is not exposed here.
void UIGotBowPanel::Reflect(FieldVisitor& v) {
    v.Field("_curType", _curType);
    v.Field("_hideTime", _hideTime);
    v.Field("m_Bg", m_Bg);
    v.Field("m_Effct", m_Effct);
    v.Field("m_butEquip", m_butEquip);
    v.Field("m_butText", m_butText);
    v.Field("m_butWatch", m_butWatch);
    v.Field("m_watch", m_watch);
    v.Field("m_butClose", m_butClose);
    v.Field("m_Title", m_Title);
    v.Field("m_Ename", m_Ename);
    v.Field("m_watchTest", m_watchTest);
    v.Field("m_3DBow", m_3DBow);
    v.Field("m_bowIcon", m_bowIcon);
    v.Field("m_messg", m_messg);
    v.Field("m_bow2", m_bow2);
    v.Field("m_bow2Test", m_bow2Test);
    v.Method("OpenGotBowPanel", this, &UIGotBowPanel::OpenGotBowPanel);
    v.Method("Init", this, &UIGotBowPanel::Init);
}

}  // namespace qf
