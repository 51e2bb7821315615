#pragma once
// The message box: a title and one or two answer buttons over a dimmed screen.
//
//     dialog->SetDialogBox({"Leave the stage?", "YES", "NO", [](int answer) { ... }});
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/match/DialogBoxData.h"

namespace qf {

class Button;
class GameObject;
class Image;
class Text;

class DialogBox : public Component {
    QF_COMPONENT(DialogBox)
public:
    Ref<Image> ImgBackGround;   // the dimmed screen behind the box
    Ref<Image> ImgDialogBoxBG;  // the box itself
    Ref<Text> Txt_Title;
    Ref<Button> Btn_A;  // label child "Txt_BtnA"
    Ref<Button> Btn_B;  // label child "Txt_BtnB"
    Ref<Button> Btn_Close;
    DialogBoxData _dialogBoxData;

    // Shows the box with these texts; the answer goes to data.DiologBoxChoose.
    void SetDialogBox(const DialogBoxData& data);
    // Answers 1 (Btn_A), 2 (Btn_B, Btn_Close) or 0 (anything else) and hides the box.
    void Type_A_BtnClick(GameObject* ga);

    void Reflect(FieldVisitor& v) override;

protected:
    void Start() override;

private:
    // The two-button layout as authored, taken at the first SetDialogBox: a box with two buttons
    // after a box with one gets its second button and its places back.
    void KeepTwoButtonLayout();
    bool layoutKept_ = false;
    Vector3 titleHome_{0, 0, 0}, btnAHome_{0, 0, 0};
    Vector2 btnASize_{0, 0};
};

}  // namespace qf
