/*
 * Drives an InputField the way a user would, with clicks, typed text and keys, and checks its
 * text, focus, placeholder, caret and callbacks. The fixture builds a field at the canvas centre
 * and a second widget 400 above it, and records what the two listeners receive. Input is queued
 * first and takes effect in the frame that follows, so a test has to click the field before its
 * typing counts.
 */
#include "UITestWorld.h"

namespace qf::test {
namespace {

class InputFieldTest : public UITestWorld {
protected:
    void SetUp() override {
        UITestWorld::SetUp();
        GameObject* go = Widget("Input_StageID", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 60});
        go->AddComponent<Image>();
        field = go->AddComponent<InputField>();
        GameObject* t = Widget("Text", go->transform(), {0, 0}, {1, 1}, {0, 0}, {-20, 0});
        text = t->AddComponent<Text>();
        // The label and the placeholder lie over the field, so both are kept out of hit testing
        // and a click at the centre reaches the field itself.
        text->raycastTarget = false;
        GameObject* p = Widget("Placeholder", go->transform(), {0, 0}, {1, 1}, {0, 0}, {-20, 0});
        Text* ph = p->AddComponent<Text>();
        ph->text = "Enter text...";
        ph->raycastTarget = false;
        field->textComponent = Ref<Text>(text);
        field->placeholder = Ref<Graphic>(ph);
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
        other = Box("Elsewhere", {0, 400}, {100, 100});
        Frame();
    }
    void Type(const std::string& s) {
        Input::AddText(s);
        Frame();
    }
    // The key stays down for exactly one frame. Releasing it afterwards lets a later call count as
    // a new press.
    void Key(KeyCode k) {
        Input::KeyDown(k);
        Frame();
        Input::KeyUp(k);
    }
    InputField* field = nullptr;
    Text* text = nullptr;
    Image* other = nullptr;
    std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndEndsOnReturn) {
    Type("ignored");
    EXPECT_EQ(field->text(), "");
    ClickAt(ScreenPoint({0, 0}));
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(UIEvents::selected(), field->gameObject());
    Type("12");
    Type("关");
    EXPECT_EQ(field->text(), "12关");
    EXPECT_EQ(text->text, "12关");
    EXPECT_FALSE(field->placeholder->gameObject()->activeSelf());
    // Backspace must remove the whole character, though it takes several bytes in the string.
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "12");
    Key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    // One entry per change, not per character: "12" arrives in a single frame and is reported
    // once. The text typed before the click leaves no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"12", "12关", "12"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"12"}));
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEdit) {
    ClickAt(ScreenPoint({0, 0}));
    Type("abc");
    ClickAt(ScreenPoint({0, 400}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
    Type("more");
    EXPECT_EQ(field->text(), "abc");
}

TEST_F(InputFieldTest, CharacterLimitAndControlCharacters) {
    field->characterLimit = 3;
    ClickAt(ScreenPoint({0, 0}));
    // The literal is split because the hex escape would otherwise swallow the letters "cdef" as
    // further digits. Tab and DEL are dropped before the limit counts, so the result is "abc" and
    // not "ab".
    Type("a\tb\x7f" "cdef");
    EXPECT_EQ(field->text(), "abc");
    field->SetText("xy\nz!!");
    EXPECT_EQ(field->text(), "xyz");
    field->characterLimit = 0;
    field->SetTextWithoutNotify("");
    // The placeholder depends on the text being empty, so this setter has to refresh it as well.
    EXPECT_TRUE(field->placeholder->gameObject()->activeSelf());
}

TEST_F(InputFieldTest, ACaretBlinksWhileEditing) {
    ClickAt(ScreenPoint({0, 0}));
    Type("42");
    Transform* caret = text->transform()->Find("Caret");
    ASSERT_NE(caret, nullptr);
    EXPECT_TRUE(caret->gameObject()->activeSelf());
    EXPECT_FALSE(caret->gameObject()->GetComponent<Image>()->raycastTarget);
    Key(KeyCode::Return);
    // Ending the edit hides the caret object but keeps it, so the pointer found above is still
    // good.
    EXPECT_FALSE(caret->gameObject()->activeSelf());
}

TEST_F(InputFieldTest, ANonInteractableFieldTakesNoFocus) {
    field->interactable = false;
    ClickAt(ScreenPoint({0, 0}));
    EXPECT_FALSE(field->isFocused());
    Type("x");
    EXPECT_EQ(field->text(), "");
}

}  // namespace
}  // namespace qf::test
