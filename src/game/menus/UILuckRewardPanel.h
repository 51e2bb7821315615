#pragma once
// The luck wheel: six prize sectors, spun once a day for free or for a rewarded video. A spin draws
// its prize by weight and pays it at once (so leaving during the 10-second spin loses nothing), then
// turns the wheel along its authored curve to the drawn sector and shows the prize in the reward
// panel. Spins are the profile's NowLuckCount; when they run out a batch comes back on the wall
// clock, and the video button shows that countdown. A ticker at the top shows made-up winners.
//
// Made on first use from the UI root's template (GetOrCreate), published in _inst (the match
// controller's video dispatch reaches StartReward through it), afterwards only hidden and shown.
// Sector a is centred a x 60 degrees counter-clockwise from the pointer; the light, a child of the
// wheel, turns to a x 60 degrees to frame it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qf {

class Button;
class CurveAsset;
class Text;

class UILuckRewardPanel : public Component {
    QF_COMPONENT(UILuckRewardPanel)
public:
    // The prizes, by sector (index = value).
    enum class LuckRewardType : int32_t {
        弓 = 0,        // bow 5
        钻石X1 = 1,    // 1 diamond
        金币2000 = 2,  // 2000 coins
        箭 = 3,        // arrow 1006
        钻石X2 = 4,    // 2 diamonds
        金币500 = 5,   // 500 coins
        None = 6,      // no spin under way yet
    };
    static constexpr int kSectors = 6;
    static constexpr float _rotateTime = 10.0f;  // seconds of a spin

    static inline Ref<UILuckRewardPanel> _inst;

    std::vector<int> _Random{2, 10, 30, 3, 5, 50};  // weights by sector; owned prizes drop to 0
    LuckRewardType _currReward = LuckRewardType::None;
    bool _rotate = false;     // the wheel is turning
    float _rotateCurT = 0;    // seconds since the spin started
    float _angleEnd = 0;      // the wheel's final z rotation in degrees (negative: clockwise)
    bool _OpenLight = false;  // the winning sector's light blinks
    float _lightTime = 0;
    float _messgtime = 0;     // seconds until the next ticker message

    Ref<GameObject> m_Rotate;  // the wheel, turned about z
    Ref<GameObject> m_Light;   // the sector highlight, a child of the wheel
    Ref<Button> m_ButSpin1;    // the video spin
    Ref<Text> m_spinText;      // its label: "SPIN", or the countdown to the next batch
    Ref<Button> m_ButSpin2;    // the free spin of the day
    Ref<Button> m_ButClose;
    Ref<Text> m_countText;     // the spins left
    std::shared_ptr<CurveAsset> m_Curve;  // normalised spin time -> share of the final angle
    Ref<GameObject> m_effect;  // the body that pops in
    Ref<Text> m_Messg;         // the ticker

    // The panel, made from the UI root's template when it does not exist yet; nullptr (with an
    // error line) without a template.
    static UILuckRewardPanel* GetOrCreate();

    void OpenLuckRewardPanel();
    void OnSpin(GameObject* button);       // the free spin
    void OnVideoSpin(GameObject* button);  // asks for a video; its reward calls StartReward
    void OnReceivel(GameObject* button);   // close
    // Draws, pays and starts the spin; refused (an error line, nothing spent) without a spin left.
    void StartReward();
    // A prize by the weights: prize i with probability weight i / sum; None when all are 0.
    LuckRewardType RandomByWeight() const { return RandomByWeight(_Random); }
    static LuckRewardType RandomByWeight(const std::vector<int>& weights);
    // Pays the prize of the spin under way.
    void SaveReward();
    // Opens the reward panel with the prize of the spin under way.
    void ShowReward();
    // Offers the free spin (adding its spin) on a day whose free spin is not taken, else the video spin.
    void ShowButt();

    // The prize's name as the autoplay player prints it ("2000 coins", "Swift Bow").
    static std::string PrizeText(LuckRewardType prize);

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool opening_ = false;  // the panel is being shown by its opener (it may wake then)
    void SetWeight(LuckRewardType prize, int weight);
    void NextTickerMessage();
    void ShowSpinState();
    int shownCount_ = INT32_MIN;  // the spin count the count text shows
};

}  // namespace qf
