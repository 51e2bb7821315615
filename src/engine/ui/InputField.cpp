/*
 * Edits one line of text at its end while the field has the focus. Update gathers the frame's
 * Backspace and typed characters into a copy and hands it to SetText, which limits it, shows it
 * and tells the listeners. Focus and UI selection follow each other: activating selects the
 * object, deselecting it ends the edit, and focused_ guards both ways against running twice.
 */
#include "engine/ui/InputField.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/Utf8.h"
#include <cmath>

namespace qf {

void InputField::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    std::string t = text_;
    v.Field("text", t);
    v.Field("textComponent", textComponent);
    v.Field("placeholder", placeholder);
    v.Field("characterLimit", characterLimit);
    v.Field("caretColor", caretColor);
    v.Field("caretBlinkRate", caretBlinkRate);
    v.Field("caretWidth", caretWidth);
    // Goes through SetText after characterLimit was read, so the loaded text is cut to the loaded
    // limit. Data without "text" leaves the current text alone.
    if (v.isReading() && v.wasRead("text")) SetText(t);
    v.Method("ActivateInputField", this, &InputField::ActivateInputField);
    v.Method("DeactivateInputField", this, &InputField::DeactivateInputField);
}

// The limit counts code points, not bytes, and dropped line breaks do not use it up: "ab\ncd" with
// a limit of 3 gives "abc".
std::string InputField::Limited(const std::string& s) const {
    std::string out;
    size_t i = 0, n = 0;
    uint32_t cp;
    while (Utf8::Next(s, i, cp)) {
        if (cp == '\n' || cp == '\r') continue;  // one line only
        if (characterLimit > 0 && static_cast<int>(n) >= characterLimit) break;
        Utf8::Append(out, cp);
        ++n;
    }
    return out;
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    text_ = Limited(text);
    Show();
}

void InputField::SetText(const std::string& text) {
    const std::string before = text_;
    SetTextWithoutNotify(text);
    // Compared after limiting, so typing into a full field notifies nobody.
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::Show() {
    if (Text* t = textComponent.get()) t->text = text_;
    if (Graphic* p = placeholder.get()) p->gameObject()->SetActive(text_.empty());
}

void InputField::Start() { Show(); }

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused_) return;
    // Set before selecting, because OnSelect calls this method again and must find the field
    // already focused.
    focused_ = true;
    focusTime_ = Time::unscaledTime();
    if (UIEvents::selected() != gameObject()) UIEvents::SetSelected(gameObject());
}

void InputField::DeactivateInputField() { StopEditing(true); }

void InputField::StopEditing(bool notify) {
    if (!focused_) return;
    // Cleared first, so that a deselect arriving from SetSelected returns at once and onEndEdit is
    // invoked only once.
    focused_ = false;
    if (Image* c = caret_.get()) c->gameObject()->SetActive(false);
    if (UIEvents::selected() == gameObject()) UIEvents::SetSelected(nullptr);
    if (notify) onEndEdit.Invoke(text_);
}

void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

// Hidden or destroyed while editing: the focus goes quietly (the text stays in the field).
void InputField::OnDisable() {
    StopEditing(false);
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    // Losing interactability in mid-edit still reports onEndEdit, unlike being disabled.
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    std::string edited = text_;
    // Removes the whole last UTF-8 character, and does so before this frame's typed text is added.
    if (Input::GetKeyDown(KeyCode::Backspace) && !edited.empty()) edited.erase(Utf8::LastStart(edited));
    const std::string& typed = Input::inputString();
    size_t i = 0;
    uint32_t cp;
    while (Utf8::Next(typed, i, cp))
        if (cp >= 0x20 && cp != 0x7F) Utf8::Append(edited, cp);
    if (edited != text_) {
        // Restarts the blink, so the caret is visible right after a change.
        focusTime_ = Time::unscaledTime();
        SetText(edited);
    }
    // Checked after the typed text, so characters from the same frame are part of what onEndEdit
    // gets.
    if (Input::GetKeyDown(KeyCode::Return)) {
        DeactivateInputField();
        return;
    }
    UpdateCaret();
}

void InputField::UpdateCaret() {
    Text* t = textComponent.get();
    if (!t || !t->activeFont() || !dynamic_cast<RectTransform*>(t->transform())) return;
    Image* c = caret_.get();
    // The caret is made on first use as a child of the text, so it shares the text's local space.
    // It ignores the pointer, leaving presses to the field.
    if (!c) {
        GameObject* go = gameObject()->scene()->CreateGameObject("Caret", std::make_unique<RectTransform>(), t->transform());
        c = go->AddComponent<Image>();
        c->raycastTarget = false;
        caret_ = Ref<Image>(c);
    }
    // With a rate of 0.85 it shows for the first 0.85 s of every 1.7 s; zero or less keeps it lit.
    const bool on = caretBlinkRate <= 0 || std::fmod(Time::unscaledTime() - focusTime_, caretBlinkRate * 2) < caretBlinkRate;
    c->gameObject()->SetActive(on);
    c->color = caretColor;
    Canvas* canvas = t->canvas();
    const TextLayout& layout = t->Layout(canvas ? canvas->scaleFactor() : 1.0f);
    const float size = static_cast<float>(t->usedFontSize());
    Font* font = t->activeFont();
    auto* rt = dynamic_cast<RectTransform*>(c->transform());
    rt->SetPivot(Vector2(0, 0));
    rt->SetSizeDelta(Vector2(caretWidth, (font->ascent() + font->descent()) * size));
    const Vector2 end = text_.empty() ? Vector2(layout.endPosition().x, layout.endPosition().y) : layout.endPosition();
    // The pivot is the lower left corner, so the caret starts one descent below the end position
    // and reaches one ascent above it. With ascent 0.8, descent 0.2 and size 20 it is 20 high and
    // starts 4 below.
    rt->SetLocalPosition(Vector3(end.x, end.y - font->descent() * size, 0));
}

QF_REGISTER_COMPONENT(InputField);

}  // namespace qf
