/*
 * Wraps common widget operations in null checks, so panels can call them without testing each
 * handle first. Setters write straight to the widget, the Bind functions add click listeners tied
 * to an owner, and the fades and colour changes go through UITweens. NumberOf reads a button's
 * number back out of its object name.
 */
#include "game/match/UIWidgets.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UITweens.h"
#include <charconv>

namespace qf {

void UIWidgets::Show(const Ref<GameObject>& object, bool show) {
    if (object) object->SetActive(show);
}

// False both for a missing object and for one that is active itself under a hidden parent.
bool UIWidgets::IsShowing(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

void UIWidgets::SetText(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

std::string UIWidgets::GetText(const Ref<Text>& text) { return text ? text->text : std::string(); }

void UIWidgets::SetColor(Graphic* graphic, const Color& color) {
    if (graphic) graphic->color = color;
}

// Changes the opacity alone; red, green and blue keep their values.
void UIWidgets::SetAlpha(Graphic* graphic, float alpha) {
    if (graphic) graphic->color.a = alpha;
}

void UIWidgets::SetScale(GameObject* object, const Vector3& scale) {
    if (object) object->transform()->SetLocalScale(scale);
}

void UIWidgets::SetLocalPosition(GameObject* object, const Vector3& position) {
    if (object) object->transform()->SetLocalPosition(position);
}

void UIWidgets::Bind(const Ref<Button>& button, const Object* owner, std::function<void(GameObject*)> handler) {
    if (!button) return;
    GameObject* go = button->gameObject();
    // onClick passes no argument, so the closure keeps the button's object and hands it to the
    // handler. The handler must not be empty, since calling an empty std::function throws.
    button->onClick.AddListener(owner, [go, handler = std::move(handler)] { handler(go); });
}

void UIWidgets::Bind(const Ref<GameObject>& object, const Object* owner, std::function<void(GameObject*)> handler) {
    // An object without a Button gives an empty Ref, which the overload above ignores.
    if (object) Bind(Ref<Button>(object->GetComponent<Button>()), owner, std::move(handler));
}

void UIWidgets::BindTap(const Ref<GameObject>& widget, const Object* owner, std::function<void(GameObject*)> handler) {
    if (!widget) return;
    // Goes through a UIEventListener instead of a Button, so the widget needs no Button; the
    // listener's onClick takes the handler as it is.
    UIEventListener::Get(widget.get())->onClick.AddListener(owner, std::move(handler));
}

TweenHandle UIWidgets::FadeTo(Graphic* graphic, float alpha, float duration) {
    return graphic ? UITweens::Fade(graphic, alpha, duration) : TweenHandle();
}

TweenHandle UIWidgets::FadeTo(CanvasGroup* group, float alpha, float duration) {
    return group ? UITweens::Fade(group, alpha, duration) : TweenHandle();
}

TweenHandle UIWidgets::ColorTo(Graphic* graphic, const Color& color, float duration) {
    return graphic ? UITweens::Color(graphic, color, duration) : TweenHandle();
}

int UIWidgets::NumberOf(const GameObject* button) {
    if (!button) return -1;
    const std::string& name = button->name();
    int value = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    // The whole name must be the number: "12" gives 12, while "12a", "+5", an empty name and a
    // value too large for int give -1. A leading minus is accepted, so "-3" gives -3.
    return error == std::errc() && end == name.data() + name.size() ? value : -1;
}

}  // namespace qf
