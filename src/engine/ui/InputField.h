#pragma once
// A single-line text entry. A press on it gives it the keyboard focus; while focused it takes the
// frame's typed text (Input::inputString()) and Backspace, up to characterLimit characters (0: no
// limit). Return, or a press elsewhere, ends the edit (onEndEdit); hiding the field drops the
// focus without it. The text shows in textComponent, the
// placeholder while it is empty; a caret blinks at the end while editing.
#include "engine/core/Color.h"
#include "engine/ui/ListenerList.h"
#include "engine/ui/Selectable.h"
#include <string>

namespace qf {

class Image;
class Text;

class InputField : public Selectable, public ISelectHandler, public IDeselectHandler {
    QF_COMPONENT(InputField)
public:
    void Reflect(FieldVisitor& v) override;

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    Color caretColor{0.2f, 0.2f, 0.2f, 1};
    float caretBlinkRate = 0.85f;
    float caretWidth = 2;

    ListenerList<const std::string&> onValueChanged;
    ListenerList<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text (cut to characterLimit) and tells onValueChanged when it changed.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    std::string Limited(const std::string& s) const;
    void StopEditing(bool notify);
    void Show();
    void UpdateCaret();

    std::string text_;
    bool focused_ = false;
    float focusTime_ = 0;
    Ref<Image> caret_;
};

}  // namespace qf
