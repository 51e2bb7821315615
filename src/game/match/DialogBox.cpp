/*
 * Shows a question and passes the answer to a callback. Start binds the three buttons to one click
 * handler, SetDialogBox fills in the texts and lays the box out for one or two answers, and
 * Type_A_BtnClick turns the clicked object into a number, calls back and hides the box. The
 * authored layout is saved before the first change, because the single-answer form moves the title
 * and button A.
 */
#include "game/match/DialogBox.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/match/UIWidgets.h"

namespace qf {
namespace {

// Gives null when the button, the named child or its Text is absent, so callers test the result
// before use.
Text* Label(const Ref<Button>& button, const char* name) {
    if (!button) return nullptr;
    Transform* t = button->transform()->Find(name);
    return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}

}  // namespace

void DialogBox::Start() {
    auto click = [this](GameObject* ga) { Type_A_BtnClick(ga); };
    UIWidgets::Bind(Btn_A, this, click);
    UIWidgets::Bind(Btn_B, this, click);
    UIWidgets::Bind(Btn_Close, this, click);
}

void DialogBox::KeepTwoButtonLayout() {
    // Saved only once: a later call could find the single-button layout in place and would store
    // that as the authored one.
    if (layoutKept_) return;
    layoutKept_ = true;
    if (Txt_Title) titleHome_ = Txt_Title->transform()->localPosition();
    if (!Btn_A) return;
    btnAHome_ = Btn_A->transform()->localPosition();
    if (auto* rect = dynamic_cast<RectTransform*>(Btn_A->transform())) btnASize_ = rect->sizeDelta();
}

void DialogBox::SetDialogBox(const DialogBoxData& data) {
    KeepTwoButtonLayout();
    gameObject()->SetActive(true);
    _dialogBoxData = data;
    UIWidgets::SetText(Txt_Title, data.title_text);
    if (Text* a = Label(Btn_A, "Txt_BtnA")) {
        a->text = data.btnA_text;
        a->gameObject()->SetActive(!data.btnA_text.empty());
    }
    Text* b = Label(Btn_B, "Txt_BtnB");
    // An empty text for B selects the single-answer form: B is hidden, the title is set to height
    // 20, and A moves to the middle with a fixed size.
    if (data.btnB_text.empty()) {
        UIWidgets::Show(Btn_B, false);
        if (b) b->gameObject()->SetActive(false);
        UIWidgets::SetLocalPosition(UIWidgets::ObjectOf(Txt_Title), {0, 20, 0});
        if (Btn_A) {
            Btn_A->transform()->SetLocalPosition({0, -125, 0});
            if (auto* rect = dynamic_cast<RectTransform*>(Btn_A->transform())) rect->SetSizeDelta({120, 80});
        }
    } else {
        UIWidgets::Show(Btn_B, true);
        if (b) {
            b->text = data.btnB_text;
            b->gameObject()->SetActive(true);
        }
        // Undoes the single-answer form if an earlier question used it; otherwise these writes put
        // back the values already there.
        UIWidgets::SetLocalPosition(UIWidgets::ObjectOf(Txt_Title), titleHome_);
        if (Btn_A) {
            Btn_A->transform()->SetLocalPosition(btnAHome_);
            if (auto* rect = dynamic_cast<RectTransform*>(Btn_A->transform())) rect->SetSizeDelta(btnASize_);
        }
    }
    UIWidgets::SetScale(UIWidgets::ObjectOf(ImgDialogBoxBG), {1, 1, 1});
}

void DialogBox::Type_A_BtnClick(GameObject* ga) {
    // Stays 0 for a null or unknown object; the callback still runs and the box still closes, but
    // without the click sound.
    int answer = 0;
    if (ga && ga == UIWidgets::ObjectOf(Btn_A)) {
        AudioManager::PlayCue(AudioEnum::按钮音效1);
        answer = 1;
    } else if (ga && (ga == UIWidgets::ObjectOf(Btn_B) || ga == UIWidgets::ObjectOf(Btn_Close))) {
        AudioManager::PlayCue(AudioEnum::按钮音效1);
        answer = 2;
    }
    // Called through a copy, because the callback may call SetDialogBox again and so replace the
    // stored function while it is running.
    const auto choose = _dialogBoxData.DiologBoxChoose;
    if (choose) choose(answer);
    gameObject()->SetActive(false);
}

void DialogBox::Reflect(FieldVisitor& v) {
    v.Field("ImgBackGround", ImgBackGround);
    v.Field("ImgDialogBoxBG", ImgDialogBoxBG);
    v.Field("Txt_Title", Txt_Title);
    v.Field("Btn_A", Btn_A);
    v.Field("Btn_B", Btn_B);
    v.Field("Btn_Close", Btn_Close);
}

QF_REGISTER_COMPONENT(DialogBox);

}  // namespace qf
