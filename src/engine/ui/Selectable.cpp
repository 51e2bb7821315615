/*
 * Turns pointer events and the interactable flag into one selection state and shows that state on
 * a graphic. The pointer handlers only flip a flag and call ApplyState, which works out the state
 * afresh and returns early when that look is already shown. Update makes the same call every
 * frame, then moves a running colour fade forward. A sprite swap takes effect at once inside
 * ApplyState.
 */
#include "engine/ui/Selectable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace qf {

void Selectable::Reflect(FieldVisitor& v) {
    v.Field("interactable", interactable);
    v.Field("transition", transition);
    v.Field("colors", colors);
    v.Field("targetGraphic", targetGraphic);
    v.Field("highlightedSprite", highlightedSprite);
    v.Field("pressedSprite", pressedSprite);
    v.Field("disabledSprite", disabledSprite);
}

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(transform()); }

// The order of the tests is the priority: disabled hides a press, and a press hides the highlight.
// Leaving the widget with the pointer held keeps it Pressed, because OnPointerExit clears only the
// inside flag.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::TintFor(SelectionState s) const {
    Color c = colors.normalColor;
    switch (s) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    // The multiplier applies to alpha too, and each channel is capped at 1: with a multiplier of
    // 2, 0.4 becomes 0.8 and 0.6 becomes 1.
    const float m = colors.colorMultiplier;
    return Color(std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m), std::min(1.0f, c.a * m));
}

void Selectable::ApplyState(bool instant) {
    const SelectionState s = currentSelectionState();
    if (shownOnce_ && s == shown_ && !instant) return;
    shown_ = s;
    shownOnce_ = true;
    Graphic* g = graphic();
    if (!g) return;
    if (transition == Transition::ColorTint) {
        // Starting from the tint on screen rather than the old state's colour keeps a fade that is
        // interrupted halfway from jumping.
        fadeFrom_ = g->tint();
        fadeTo_ = TintFor(s);
        fadeTime_ = 0;
        if (instant || colors.fadeDuration <= 0) g->SetTint(fadeTo_);
    } else if (transition == Transition::SpriteSwap) {
        auto* image = dynamic_cast<Image*>(g);
        if (!image) return;
        // The normal sprite is taken once, before the first swap overwrites it; taking it again
        // later could pick up a pressed or highlighted sprite.
        if (!haveNormalSprite_) {
            normalSprite_ = image->sprite;
            haveNormalSprite_ = true;
        }
        // A state without a sprite of its own falls back to the normal one.
        std::shared_ptr<Sprite> want = normalSprite_;
        if (s == SelectionState::Highlighted && highlightedSprite) want = highlightedSprite;
        if (s == SelectionState::Pressed && pressedSprite) want = pressedSprite;
        if (s == SelectionState::Disabled && disabledSprite) want = disabledSprite;
        image->sprite = want;
    }
}

void Selectable::Update() {
    // Polling is needed because interactable or a CanvasGroup above can change without any pointer
    // event.
    ApplyState(false);
    if (transition != Transition::ColorTint || colors.fadeDuration <= 0) return;
    Graphic* g = graphic();
    if (!g || fadeTime_ >= colors.fadeDuration) return;
    fadeTime_ += Time::unscaledDeltaTime();
    // With a fadeDuration of 0.2, 0.05 seconds in gives a quarter of the way; the cap makes a long
    // frame end exactly on fadeTo_.
    g->SetTint(Color::Lerp(fadeFrom_, fadeTo_, std::min(1.0f, fadeTime_ / colors.fadeDuration)));
}

void Selectable::OnEnable() { ApplyState(true); }

void Selectable::OnDisable() {
    // A disabled widget must not come back still pressed or highlighted, so both flags are dropped
    // here.
    pointerInside_ = pointerDown_ = false;
    if (Graphic* g = graphic(); g && transition == Transition::ColorTint) g->SetTint(Color::White());
    shownOnce_ = false;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pointerDown_ = true;
    ApplyState(false);
}
void Selectable::OnPointerUp(const PointerEventData&) {
    pointerDown_ = false;
    ApplyState(false);
}
void Selectable::OnPointerEnter(const PointerEventData&) {
    pointerInside_ = true;
    ApplyState(false);
}
void Selectable::OnPointerExit(const PointerEventData&) {
    pointerInside_ = false;
    ApplyState(false);
}

}  // namespace qf
