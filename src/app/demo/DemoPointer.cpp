/*
 * Turns the mouse position into a hovered scene object, a highlight and clicks. Every Update picks
 * first and passes the result to Hover, which alone changes the target and the highlight; the
 * click is handled last, so it goes to the object under the pointer in this same frame.
 */
#include "DemoPointer.h"
#include "ClickPlay.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UIEvents.h"

namespace qf {

void DemoPointer::Reflect(FieldVisitor& v) {
    v.Field("highlightColor", highlightColor);
    v.Field("layerMask", layerMask);
    v.Field("maxDistance", maxDistance);
    v.Field("hovered", hovered);
    v.Field("clicks", clicks);
}

GameObject* DemoPointer::Pick() const {
    if (UIEvents::IsPointerOverUI()) return nullptr;  // the overlay is in front of the world
    const Camera* camera = Camera::main();
    if (!camera) return nullptr;
    const Ray ray = camera->ScreenPointToRay(Input::mousePosition());
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, maxDistance, static_cast<uint32_t>(layerMask), hit)) return nullptr;
    return hit.gameObject.get();
}

void DemoPointer::Hover(GameObject* target) {
    if (target_.get() == target) return;
    // lit_ and litColor_ remember one renderer only, so the old colour must go back before the
    // next one is saved.
    if (lit_) lit_->material()->color = litColor_;
    lit_.Reset();
    target_ = target;
    hovered = target ? target->name() : std::string();
    if (!target) return;
    // An object without a renderer still becomes the target and can be clicked; it is just not
    // lit.
    if (MeshRenderer* renderer = target->GetComponent<MeshRenderer>()) {
        Material* own = renderer->material();
        litColor_ = own->color;
        own->color = highlightColor;
        lit_ = renderer;
    }
}

void DemoPointer::Update() {
    Hover(Pick());
    if (!Input::GetMouseButtonDown(0) || !target_) return;
    if (ClickPlay* play = target_->GetComponentInParent<ClickPlay>()) {
        play->Play();
        ++clicks;
    }
}

// Without this the object under the pointer would stay lit, as Update no longer runs to restore
// it.
void DemoPointer::OnDisable() { Hover(nullptr); }

QF_REGISTER_COMPONENT(DemoPointer);

}  // namespace qf
