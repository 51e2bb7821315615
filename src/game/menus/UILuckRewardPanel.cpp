/*
 * Runs the prize wheel from opening to payout. Opening resets the wheel, its light and both spin
 * buttons, then ShowButt offers one of the two. Both ways of spinning lead to StartReward, which
 * draws a prize, works out the final angle, pays and takes off one spin. Update then turns the
 * wheel by elapsed time and, when the time is up, shows the prize that was already paid.
 * _currReward carries the prize from the draw to SaveReward and ShowReward, so it has to be set
 * before either runs.
 */
#include "game/menus/UILuckRewardPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/CurveAsset.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/data/DataManager.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIWidgets.h"
#include "game/menus/RewardType.h"
#include "game/menus/UIDoubleRewardPanel.h"
#include "game/menus/UIEquipmentPanel.h"
#include "game/services/AdsManager.h"
#include <algorithm>
#include <vector>

namespace qf {

QF_REGISTER_COMPONENT(UILuckRewardPanel);

namespace {

using Prize = UILuckRewardPanel::LuckRewardType;

constexpr int kBowPrize = 5;       // the bow of sector 弓
constexpr int kArrowPrize = 1006;  // the arrow of sector 箭
// Seconds between two switches of the light, so a full on-and-off cycle takes about one second.
constexpr float kLightBlink = 0.5f;

// What a prize pays and how the reward panel shows it.
struct PrizeInfo {
    RewardType shown;
    int amount;  // coins, diamonds, or the equipment ID
    int level;   // the reward panel's icon level
};

// SaveReward, ShowReward and PrizeText all read this one table, so what is paid, shown and named
// stays the same. 金币2000, for example, pays 2000 coins, opens the reward panel with 2000 at icon
// level 4 and reads "2000 coins". For equipment the amount is an ID, not a quantity. None falls to
// the default, 0 coins.
PrizeInfo InfoOf(Prize prize) {
    switch (prize) {
        case Prize::弓: return {RewardType::Equip, kBowPrize, 1};
        case Prize::钻石X1: return {RewardType::Diamond, 1, 1};
        case Prize::金币2000: return {RewardType::Golden, 2000, 4};
        case Prize::箭: return {RewardType::Equip, kArrowPrize, 1};
        case Prize::钻石X2: return {RewardType::Diamond, 2, 1};
        case Prize::金币500: return {RewardType::Golden, 500, 2};
        default: return {RewardType::Golden, 0, 1};
    }
}

}  // namespace

void UILuckRewardPanel::Awake() {
    _inst = this;
    // Made on demand and opened by its opener: until then nothing of it shows. A copy of an
    // inactive template wakes as it is opened.
    if (!opening_) gameObject()->SetActive(false);
}

void UILuckRewardPanel::Start() {
    if (!m_Curve) Log::Error("UILuckRewardPanel: no spin curve (m_Curve); the wheel jumps to its prize");
    UIWidgets::Bind(m_ButSpin2, this, [this](GameObject* ga) { OnSpin(ga); });
    UIWidgets::Bind(m_ButSpin1, this, [this](GameObject* ga) { OnVideoSpin(ga); });
    UIWidgets::Bind(m_ButClose, this, [this](GameObject* ga) { OnReceivel(ga); });
}

UILuckRewardPanel* UILuckRewardPanel::GetOrCreate() {
    if (_inst) return _inst.get();
    UIManager* root = UIManager::_inst.get();
    GameObject* made = root ? root->CreatePopUp(root->Prefab_UILuckRewardPanel) : nullptr;
    UILuckRewardPanel* panel = made ? made->GetComponent<UILuckRewardPanel>() : nullptr;
    if (!panel) Log::Error("UILuckRewardPanel: the UI root has no luck wheel template (Prefab_UILuckRewardPanel)");
    return panel;
}

// ---- opening -------------------------------------------------------------------------------------

void UILuckRewardPanel::OpenLuckRewardPanel() {
    // The flag is up only across SetActive, because Awake can run inside that call and would
    // otherwise hide the panel again at once.
    opening_ = true;
    gameObject()->SetActive(true);
    opening_ = false;
    // Spin angles are absolute and measured from 0, so the wheel goes back to 0 here.
    if (m_Rotate) m_Rotate->transform()->SetLocalEulerAngles({0, 0, 0});
    // Both buttons are hidden first because ShowButt only ever shows one and hides neither.
    UIWidgets::Show(m_ButSpin1, false);
    UIWidgets::Show(m_Light, false);
    UIWidgets::Show(m_ButSpin2, false);
    _OpenLight = false;
    if (GameObject* body = m_effect.get()) {
        // A pop-in still running from an earlier opening is stopped first, or two tweens would
        // work on the same scale.
        Tweens::Kill(body->transform());
        body->transform()->SetLocalScale(Vector3(0));
        Tweens::Scale(body->transform(), 1.0f, 0.5f).SetEase(Ease::InSine);
    }
    // The first ticker message comes 2 to 7 seconds after opening; later ones are 10 to 20 seconds
    // apart.
    _messgtime = Random::Range(2.0f, 7.0f);
    UIWidgets::SetText(m_Messg, "");
    _currReward = LuckRewardType::None;
    ShowButt();
    ShowSpinState();
}

void UILuckRewardPanel::ShowButt() {
    SaveManager* save = SaveManager::_inst.get();
    if (!save) return;
    if (SameDay(save->DateTime_NewDayLuck, Clock::Now())) {
        UIWidgets::Show(m_ButSpin1, true);
    } else {
        UIWidgets::Show(m_ButSpin2, true);
        // With an argument NowLuckCount changes the count by that much, as the -1 in StartReward
        // does; without one it only reads it.
        save->playerData.NowLuckCount(1);
    }
}

// ---- the buttons -----------------------------------------------------------------------------------

void UILuckRewardPanel::OnSpin(GameObject*) {
    AudioManager::PlayCue(AudioEnum::按钮音效2);
    SaveManager* save = SaveManager::_inst.get();
    if (!save || save->playerData.NowLuckCount() <= 0) return;
    // StartReward hides only the video button, so the free one has to be hidden here. The day is
    // recorded afterwards, and the ShowButt call at the end of the spin reads it to choose the
    // video button.
    UIWidgets::Show(m_ButSpin2, false);
    StartReward();
    save->SaveDateTime_NewDayLuck();
}

void UILuckRewardPanel::OnVideoSpin(GameObject*) {
    AudioManager::PlayCue(AudioEnum::按钮音效2);
    const SaveManager* save = SaveManager::_inst.get();
    // The count is only read here. StartReward is what takes the spin off, so asking for a video
    // does not lower it.
    if (!save || save->playerData.NowLuckCount() <= 0 || !AdsManager::IsRewardVideoLoaded()) return;
    if (AdsManager* ads = AdsManager::_inst.get()) ads->ShowRewardVideo(static_cast<int>(AdsManager::VideoType::turntable_spin));
    if (GameManager* gm = GameManager::_inst.get()) gm->watchVideoState = WatchVideoState::WatchVideoForLuckReward;
}

void UILuckRewardPanel::OnReceivel(GameObject*) {
    AudioManager::PlayCue(AudioEnum::按钮音效3);
    gameObject()->SetActive(false);
}

// ---- a spin ------------------------------------------------------------------------------------------

void UILuckRewardPanel::StartReward() {
    SaveManager* save = SaveManager::_inst.get();
    if (!save) {
        Log::Error("UILuckRewardPanel: no profile to spin for");
        return;
    }
    if (save->playerData.NowLuckCount() <= 0) {
        Log::Error("UILuckRewardPanel: no spin left; the wheel does not turn");
        return;
    }
    // Owned equipment gets weight 0 in _Random itself, and nothing here raises it again while the
    // panel lives. With the default weights, owning both the bow and the arrow lowers the sum from
    // 100 to 95, so 500 coins goes from 50 in 100 to 50 in 95.
    for (int id : save->playerData.UnlockEquipmentList) {
        if (id == kBowPrize) SetWeight(LuckRewardType::弓, 0);
        if (id == kArrowPrize) SetWeight(LuckRewardType::箭, 0);
    }
    const LuckRewardType prize = RandomByWeight();
    // Checked before any spin state changes, so a refused draw leaves the wheel, the count and
    // _currReward as they were.
    if (prize == LuckRewardType::None) {
        Log::Error("UILuckRewardPanel: every prize weighs 0; the wheel does not turn");
        return;
    }
    const int a = static_cast<int>(prize);
    _rotate = true;
    _currReward = prize;
    _rotateCurT = 0;
    // The wheel makes ten full turns clockwise (3600 degrees) and then goes on to the sector. For
    // prize 2 the draw lies around -120, between -145 and -95, which gives a final angle between
    // -3745 and -3695. Sectors are 60 degrees wide, so the 25-degree spread keeps the pointer at
    // least 5 degrees from a border.
    _angleEnd = static_cast<float>(Random::Range(-60 * a - 25, -60 * a + 25) - 3600);
    _OpenLight = false;
    // The positive angle cancels the wheel's negative one: for prize 2 the light sits at 120 on a
    // wheel that stops near -120, which brings it to the pointer.
    if (m_Light) m_Light->transform()->SetLocalEulerAngles({0, 0, 60.0f * static_cast<float>(a)});
    UIWidgets::Show(m_Light, false);
    UIWidgets::Show(m_ButSpin1, false);
    // SaveReward pays whatever _currReward holds, so this has to follow the assignment above.
    SaveReward();
    save->playerData.NowLuckCount(-1);
    ShowSpinState();
}

UILuckRewardPanel::LuckRewardType UILuckRewardPanel::RandomByWeight(const std::vector<int>& weights) {
    // Each prize as often as it weighs, shuffled from the end, then one picked at random.
    static std::vector<int> bag;
    bag.clear();
    // Only the first six weights count, and a shorter list simply leaves out the later sectors. A
    // weight of 0 or less puts nothing in the bag.
    const int sectors = std::min(kSectors, static_cast<int>(weights.size()));
    for (int i = 0; i < sectors; ++i)
        for (int k = 0; k < weights[static_cast<size_t>(i)]; ++k) bag.push_back(i);
    if (bag.empty()) return LuckRewardType::None;
    for (int n = static_cast<int>(bag.size()); n > 1;) {
        // Range leaves out its upper bound for integers, so j runs from 0 to n - 1 and an entry
        // may be swapped with itself.
        const int j = Random::Range(0, n);
        --n;
        std::swap(bag[static_cast<size_t>(n)], bag[static_cast<size_t>(j)]);
    }
    return static_cast<LuckRewardType>(bag[static_cast<size_t>(Random::Range(0, static_cast<int>(bag.size())))]);
}

void UILuckRewardPanel::SetWeight(LuckRewardType prize, int weight) {
    const auto i = static_cast<size_t>(prize);
    if (i < _Random.size()) _Random[i] = weight;
}

void UILuckRewardPanel::SaveReward() {
    // Must run once per spin: _currReward keeps its value after paying, so a second call would pay
    // the same prize again.
    SaveManager* save = SaveManager::_inst.get();
    if (!save || _currReward == LuckRewardType::None) return;
    const PrizeInfo info = InfoOf(_currReward);
    switch (info.shown) {
        case RewardType::Diamond: save->AddPlayerDiamond(info.amount); break;
        case RewardType::Golden: save->AddPlayerMoney(info.amount); break;
        case RewardType::Equip:
            save->UnlockEquipment(info.amount);
            // Only an equipment panel that already exists is told about the new item; none is made
            // for it.
            if (UIEquipmentPanel* locker = UIEquipmentPanel::_inst.get()) locker->ShowBtnBowList();
            break;
        default: break;
    }
}

void UILuckRewardPanel::ShowReward() {
    // Only displays the prize. SaveReward paid it when the spin began, so a missing reward panel
    // costs the player nothing but the sight of it.
    if (_currReward == LuckRewardType::None) return;
    const PrizeInfo info = InfoOf(_currReward);
    if (UIDoubleRewardPanel* reward = UIDoubleRewardPanel::_inst.get())
        reward->OpenDoubleReward(info.shown, info.amount, info.level, false);
    else
        Log::Error("UILuckRewardPanel: there is no reward panel to show the prize " + PrizeText(_currReward));
}

std::string UILuckRewardPanel::PrizeText(LuckRewardType prize) {
    const PrizeInfo info = InfoOf(prize);
    switch (info.shown) {
        case RewardType::Diamond: return std::to_string(info.amount) + (info.amount == 1 ? " diamond" : " diamonds");
        case RewardType::Golden: return std::to_string(info.amount) + " coins";
        case RewardType::Equip: {
            const EquipmentDataPrefab* record = DataManager::_inst ? DataManager::_inst->FindEquipment(info.amount) : nullptr;
            // Without a data manager or a record for the ID, the text falls back to the number,
            // such as "equipment 5".
            return record ? record->equipmentName : "equipment " + std::to_string(info.amount);
        }
        default: return "nothing";
    }
}

// ---- every frame ---------------------------------------------------------------------------------------

void UILuckRewardPanel::Update() {
    const float dt = Time::deltaTime();
    // The close button stays hidden while the wheel turns, so the panel cannot be closed by it
    // before the prize is shown.
    UIWidgets::Show(m_ButClose, !_rotate);

    if (_rotate) {
        _rotateCurT += dt;
        const bool done = _rotateCurT >= _rotateTime;
        // Held at exactly 1 on the last frame, so a long frame cannot carry the curve past its
        // end.
        const float t = done ? 1.0f : _rotateCurT / _rotateTime;
        // Without a curve the share is 1 from the first frame: the wheel stands at its final angle
        // at once, but the prize is still shown only after the full spin time.
        const float share = m_Curve ? m_Curve->Evaluate(t) : 1.0f;
        if (m_Rotate) m_Rotate->transform()->SetLocalEulerAngles({0, 0, share * _angleEnd});
        if (done) {
            _rotate = false;
            _OpenLight = true;
            ShowReward();
            ShowButt();
        }
    }

    // The time is added only while _OpenLight is set, because && skips its right side otherwise.
    if (_OpenLight && (_lightTime += dt) > kLightBlink) {
        _lightTime = 0;
        if (m_Light) m_Light->SetActive(!m_Light->activeSelf());
    }

    if ((_messgtime -= dt) < 0) NextTickerMessage();

    ShowSpinState();
}

void UILuckRewardPanel::NextTickerMessage() {
    // Set again before the check for the text, so a panel without a ticker waits for the next
    // interval instead of coming back every frame.
    _messgtime = Random::Range(10.0f, 20.0f);
    const int who = Random::Range(100000, 1000000);
    const char* what = Random::value() < 0.5f ? "Purple Commander" : "Green Pine";
    if (!m_Messg) return;
    m_Messg->text = std::to_string(who) + "*** just got " + what;
    Transform* t = m_Messg->transform();
    Tweens::Kill(t);
    const Vector3 p = t->localPosition();
    // The line travels from x = 490 to -800 in 8 seconds. The next message is at least 10 seconds
    // away, so the move has ended by then.
    t->SetLocalPosition({490, p.y, p.z});
    Tweens::LocalMoveX(t, -800, 8.0f);
}

void UILuckRewardPanel::ShowSpinState() {
    const SaveManager* save = SaveManager::_inst.get();
    if (!save) return;
    const int count = save->playerData.NowLuckCount();
    Button* video = m_ButSpin1.get();
    if (count <= 0) {
        // Runs every frame, so a label is written only when its text differs.
        if (m_spinText && m_spinText->text != save->StrTimeLuckCDValue) m_spinText->text = save->StrTimeLuckCDValue;
        if (video) video->interactable = false;
    } else {
        if (m_spinText && m_spinText->text != "SPIN") m_spinText->text = "SPIN";
        if (video) video->interactable = AdsManager::IsRewardVideoLoaded();
    }
    // shownCount_ starts at INT32_MIN, a value no real count has, so the first count is written
    // too. A negative count is shown as 0.
    if (m_countText && count != shownCount_) {
        shownCount_ = count;
        m_countText->text = "Spins left: " + std::to_string(count < 0 ? 0 : count);
    }
}

// ---- fields --------------------------------------------------------------------------------------------

void UILuckRewardPanel::Reflect(FieldVisitor& v) {
    // The private opening_ and shownCount_ are not visited.
    v.Field("_Random", _Random);
    v.Field("_currReward", _currReward);
    v.Field("_rotate", _rotate);
    v.Field("_rotateCurT", _rotateCurT);
    v.Field("_angleEnd", _angleEnd);
    v.Field("_OpenLight", _OpenLight);
    v.Field("_lightTime", _lightTime);
    v.Field("_messgtime", _messgtime);
    v.Field("m_Rotate", m_Rotate);
    v.Field("m_Light", m_Light);
    v.Field("m_ButSpin1", m_ButSpin1);
    v.Field("m_spinText", m_spinText);
    v.Field("m_ButSpin2", m_ButSpin2);
    v.Field("m_ButClose", m_ButClose);
    v.Field("m_countText", m_countText);
    v.Field("m_Curve", m_Curve);
    v.Field("m_effect", m_effect);
    v.Field("m_Messg", m_Messg);
    v.Method("OpenLuckRewardPanel", this, &UILuckRewardPanel::OpenLuckRewardPanel);
    v.Method("StartReward", this, &UILuckRewardPanel::StartReward);
    v.Method("ShowButt", this, &UILuckRewardPanel::ShowButt);
}

}  // namespace qf
