#pragma once
// Base of widgets the player works with (Button, InputField): interactable or not, and a look per
// state (normal, highlighted under the pointer, pressed, disabled) shown on targetGraphic (the
// graphic on the same object when unset) by colour tint or by sprite swap.
// A selectable is inert when interactable is false or a CanvasGroup above says so.
#include "engine/core/Component.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventInterfaces.h"
#include <memory>

namespace qf {

class Graphic;
class Sprite;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

    void Reflect(FieldVisitor& v) override;

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;
    // Sprite swap: the Image's sprite per state (the normal one is the sprite it had).
    std::shared_ptr<Sprite> highlightedSprite, pressedSprite, disabledSprite;

    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    Graphic* graphic() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Shows the current state's look; `instant` skips the fade.
    void ApplyState(bool instant);

private:
    Color TintFor(SelectionState s) const;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    SelectionState shown_ = SelectionState::Normal;
    bool shownOnce_ = false;
    Color fadeFrom_ = Color::White(), fadeTo_ = Color::White();
    float fadeTime_ = 0;
    std::shared_ptr<Sprite> normalSprite_;
    bool haveNormalSprite_ = false;
};

}  // namespace qf
