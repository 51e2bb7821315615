#pragma once
// The bow gift panel, in three situations (GotBowType, which is also the bow's equipment ID):
//   TimeBow11  after the first win of the trial stage: bow 110 for 1800 seconds of PVE play, granted
//              and put in use as the panel opens (with or without the video its button offers);
//   GotBow3    after the first win of mission 5, which granted bow 3: EQUIP puts it in use;
//   GotBow2    the first-login gift: bow 2, claimable 24 hours after the first launch, with the
//              countdown until then; CLAIM makes it owned for good.
// The bow turns in the 3D preview; its name is always on the panel as text too. Made on first use
// from the UI root's template, published in _inst, afterwards only hidden and shown.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/match/GotBowType.h"
#include <string>

namespace qf {

class Button;
class RawImage;
class RawImageFor3DBow;
class Text;

class UIGotBowPanel : public Component {
    QF_COMPONENT(UIGotBowPanel)
public:
    static inline Ref<UIGotBowPanel> _inst;
    static constexpr int kTrialSeconds = 1800;

    GotBowType _curType = GotBowType::GotBow2;
    // Seconds the confirmation stays up; set once when the panel is made, so only the first
    // confirmation of the panel's life stays 2 s.
    float _hideTime = 2.0f;

    Ref<GameObject> m_Bg;     // the backdrop
    Ref<GameObject> m_Effct;  // the body that pops in
    Ref<Button> m_butEquip;
    Ref<Text> m_butText;
    Ref<Button> m_butWatch;   // the trial's button, with the video badge m_watch
    Ref<GameObject> m_watch;
    Ref<Button> m_butClose;
    Ref<Text> m_Title;
    Ref<Text> m_Ename;        // the bow's name
    Ref<Text> m_watchTest;    // the trial's text
    Ref<RawImageFor3DBow> m_3DBow;
    Ref<GameObject> m_bowIcon;  // a bow picture in the preview's place until the preview has one
    Ref<GameObject> m_messg;  // the confirmation after EQUIP / CLAIM
    Ref<GameObject> m_bow2;   // the first-login gift's countdown line
    Ref<Text> m_bow2Test;

    // The panel, made from the UI root's template when it does not exist yet; nullptr (with an
    // error line) without a template.
    static UIGotBowPanel* GetOrCreate();

    void OpenGotBowPanel(GotBowType _type);
    // Sets the panel up for _curType; for the trial it grants bow 110 at once.
    void Init();
    // EQUIP, CLAIM and the trial's button.
    void OnEquip(GameObject* button);
    void OnClose(GameObject* button);

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    bool opening_ = false;  // the panel is being shown by its opener (it may wake then)
    void ShowMessage();
    void ShowPreviewWhenReady();
    std::string shownCountdown_;  // the countdown text m_bow2Test was last built from
    bool countdownShown_ = false;
};

}  // namespace qf
