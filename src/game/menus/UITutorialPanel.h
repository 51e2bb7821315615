#pragma once
// The first-stage lesson, made by the match controller over the (hidden) PVE HUD when a player who
// has not passed it starts stage 1. It only watches the bow rig's state and the HUD's score and
// says what to do next; the shooting is the ordinary one:
//
//   初始      the match's start signal (the rig switched on)         -> 准备点击
//   准备点击  "press": the rig in Aim                                 -> 瞄准
//   瞄准      "Release!": a flight that scored -> 显示风量1, a miss   -> 准备点击
//   显示风量1 a light side wind (1.5); a tap flies the indicator home -> 第一箭
//   第一箭    "Hit the target twice.": a scoring flight               -> 显示风量2
//   显示风量2 a strong side wind (3.0); a tap                         -> 第二箭
//   第二箭    a scoring flight                                        -> 通过
//   通过      a tap: the lesson is passed (coins and stage 1's three stars), the map opens on the
//             next stage's details, the event log records the end of a game and the panel goes.
//
// The lesson can neither run out of arrows nor reach a star (every state change sets the HUD so),
// so it has no end but the last tap. The property _TutorialState is read as `tutorialState` and
// written through SetTutorialState.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/menus/TutorialState.h"

namespace qf {

class Image;
class Text;

class UITutorialPanel : public Component {
    QF_COMPONENT(UITutorialPanel)
public:
    static inline Ref<UITutorialPanel> _inst;

    Ref<Image> ImgBG;                 // a dimming background, kept off
    Ref<Image> ImgWindBG;             // the wind notice's background
    Ref<GameObject> Ga_Top;           // the top banner
    Ref<Text> Txt_TopMessage;         // its text (colour markup)
    Ref<GameObject> Ga_Press;         // the hint that asks the player to press
    Ref<Image> ImgHit1, ImgHit2;      // the two hit marks: black while due, white when made
    Ref<GameObject> GaWind;           // the large wind indicator: children "WindJD" and "Txt_WindForce"
    Ref<GameObject> GaWindMB;         // where the indicator flies to (the HUD's wind indicator)
    Ref<Text> Txt_Wind;               // the wind notice's text
    Ref<GameObject> ImgPass;          // the lesson passed
    Vector3 GaWind_Pos{0, 0, 0};      // GaWind's local position as placed in the template
    bool waitForEnd = false;          // an arrow was released and its flight not yet judged
    int Basic_Point = 0;              // the HUD score when it was last judged
    TutorialState tutorialState = TutorialState::初始;

    void SetTutorialState(TutorialState state);

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void HideLessonWidgets();
    void Banner(const char* message);
    void PulsePressHint(bool on);
    void ShowWindNotice(int strength, const char* message);
    void FlyWindHome(TutorialState next);
    // A flight has ended since the last judgement; the bow goes back to its rest pose.
    bool FlightEnded();
    void EndLesson();
};

}  // namespace qf
