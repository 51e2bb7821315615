/*
 * Connects the overlay's button to the box burst and keeps a label in step with the mouse. Start
 * adds the click listener; LateUpdate then compares what is hovered with what the label last
 * named, and rewrites the text through Describe on a change.
 */
#include "DemoHud.h"
#include "BoxBurst.h"
#include "DemoPointer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvents.h"

namespace qf {
namespace {

// The widget's own object or, for the parts of a button (its caption), the button's.
GameObject* NamedWidget(GameObject* widget) {
    if (!widget) return nullptr;
    if (Button* button = widget->GetComponentInParent<Button>()) return button->gameObject();
    return widget;
}

GameObject* Hovered(const Ref<DemoPointer>& pointer) {
    // The overlay hides the world behind it, so over a widget the pointer's scene object is not
    // consulted.
    if (UIEvents::IsPointerOverUI()) return NamedWidget(UIEvents::hovered());
    return pointer ? pointer->hoveredObject() : nullptr;
}

}  // namespace

void DemoHud::Reflect(FieldVisitor& v) {
    v.Field("pointer", pointer);
    v.Field("burst", burst);
    v.Field("dropButton", dropButton);
    v.Field("label", label);
    v.Field("clickSound", clickSound);
    v.Field("prefix", prefix);
    v.Field("nothing", nothing);
    v.Method("Describe", this, &DemoHud::Describe);
}

std::string DemoHud::Describe() const {
    const GameObject* over = Hovered(pointer);
    return prefix + (over ? over->name() : nothing);
}

void DemoHud::Start() {
    if (dropButton) dropButton->onClick.AddListener(this, [this] { DropClicked(); });
    else Log::Error("DemoHud: no drop button");
}

void DemoHud::DropClicked() {
    if (clickSound) clickSound->Play();
    if (burst) burst->Drop();
}

void DemoHud::LateUpdate() {
    if (!label) return;
    // The text changes only when the pointer moves onto something else.
    GameObject* over = Hovered(pointer);
    // shownAny_ lets the first text through: shown_ starts out null, which would otherwise look
    // the same as already showing "nothing".
    if (shownAny_ && shown_.get() == over) return;
    shown_ = over;
    shownAny_ = true;
    label->text = Describe();
}

QF_REGISTER_COMPONENT(DemoHud);

}  // namespace qf
