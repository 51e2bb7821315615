#pragma once
// Small safe operations on the widgets a panel holds by handle: each one does nothing when the
// widget is missing, so a template without an optional part never takes the game down.
//
//     UIWidgets::Show(ResultPanel, true);
//     UIWidgets::SetText(Txt_Point, "12/30");
//     UIWidgets::Bind(BtnClose, this, [this](GameObject* ga) { BtnClick(ga); });
//     UIWidgets::FadeTo(ImgFlash.get(), 0.0f, 0.05f).SetEase(Ease::Linear);
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include <functional>
#include <string>

namespace qf {

class UIWidgets {
public:
    static void Show(const Ref<GameObject>& object, bool show);
    template <class T>
    static void Show(const Ref<T>& component, bool show) {
        if (component) component->gameObject()->SetActive(show);
    }
    // Active in the hierarchy (itself and every parent shown).
    static bool IsShowing(const Ref<GameObject>& object);
    template <class T>
    static bool IsShowing(const Ref<T>& component) {
        return component && component->gameObject()->activeInHierarchy();
    }
    template <class T>
    static GameObject* ObjectOf(const Ref<T>& component) {
        return component ? component->gameObject() : nullptr;
    }

    static void SetText(const Ref<Text>& text, const std::string& value);
    static std::string GetText(const Ref<Text>& text);
    static void SetColor(Graphic* graphic, const Color& color);
    static void SetAlpha(Graphic* graphic, float alpha);
    static void SetScale(GameObject* object, const Vector3& scale);
    static void SetLocalPosition(GameObject* object, const Vector3& position);

    // The number a button is named with ("12"); -1 for a missing object or any other name.
    static int NumberOf(const GameObject* button);

    // Calls `handler` with the button's object on each click, while `owner` lives.
    static void Bind(const Ref<Button>& button, const Object* owner, std::function<void(GameObject*)> handler);
    // The same for the button on `object`.
    static void Bind(const Ref<GameObject>& object, const Object* owner, std::function<void(GameObject*)> handler);
    // The same for any widget that takes hits (a whole panel used as a tap area).
    static void BindTap(const Ref<GameObject>& widget, const Object* owner, std::function<void(GameObject*)> handler);

    // Tweens of a graphic's or a group's opacity and of a graphic's colour; the tween belongs to
    // the widget. A dead handle when the widget is missing.
    static TweenHandle FadeTo(Graphic* graphic, float alpha, float duration);
    static TweenHandle FadeTo(CanvasGroup* group, float alpha, float duration);
    static TweenHandle ColorTo(Graphic* graphic, const Color& color, float duration);
};

}  // namespace qf
