/*
 * Ties a drawable widget to its RectTransform, makes its geometry and decides whether a pointer
 * hits it. OnEnable claims the single graphic slot of the RectTransform and OnDisable gives it
 * back. BuildMesh runs the virtual PopulateMesh first and then lets the object's enabled mesh
 * effects change the result, in component order.
 */
#include "engine/ui/Graphic.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMeshEffect.h"

namespace qf {

void Graphic::Reflect(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
    v.Field("raycastWhenInvisible", raycastWhenInvisible);
}

RectTransform* Graphic::rectTransform() const {
    if (!rectLooked_) {
        rect_ = dynamic_cast<RectTransform*>(transform());
        // Set even when the cast fails, so an object without a RectTransform is not searched again
        // on each call.
        rectLooked_ = true;
    }
    return rect_;
}

Canvas* Graphic::canvas() const {
    for (const Transform* t = transform(); t; t = t->parent())
        if (auto* rt = dynamic_cast<const RectTransform*>(t); rt && rt->canvas()) return rt->canvas();
    return nullptr;
}

void Graphic::PopulateMesh(UIMesh& mesh, const UIMeshContext&) {
    const Rect r = rectTransform()->rect();
    mesh.AddQuad(r.min(), r.max(), {0, 1}, {1, 0}, color);
}

void Graphic::BuildMesh(UIMesh& mesh, const UIMeshContext& ctx) {
    PopulateMesh(mesh, ctx);
    // The counter spares objects without effects the walk over their components.
    if (RectTransform* rt = rectTransform(); !rt || rt->meshEffects_ == 0) return;
    for (const auto& c : gameObject()->components())
        if (auto* e = dynamic_cast<UIMeshEffect*>(c.get()); e && e->enabled()) e->ModifyMesh(mesh);
}

bool Graphic::Raycast(const Vector2& screenPoint) const {
    const RectTransform* rt = rectTransform();
    if (!rt || IsCollapsed() || !rt->ContainsScreenPoint(screenPoint)) return false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            auto* filter = dynamic_cast<const IRaycastFilter*>(c.get());
            if (filter && c->enabled() && !filter->IsRaycastLocationValid(screenPoint)) return false;
        }
        // Stops only after the root canvas's own filters were asked; filters above it have no say.
        if (auto* r = dynamic_cast<const RectTransform*>(t); r && r->canvas() && r->canvas()->isRootCanvas()) break;
    }
    return true;
}

bool Graphic::IsCollapsed() const {
    // The first two columns are the local x and y axes in world space; when either has no length
    // the widget covers no area.
    const Matrix4& m = transform()->localToWorldMatrix();
    return glm::length(Vector3(m[0])) < 1e-6f || glm::length(Vector3(m[1])) < 1e-6f;
}

void Graphic::OnEnable() {
    RectTransform* rt = rectTransform();
    if (!rt) {
        Log::Error(std::string(TypeName()) + " on '" + gameObject()->name() + "' needs a RectTransform; it is not drawn");
        return;
    }
    if (rt->graphic_ && rt->graphic_ != this) {
        Log::Error("'" + gameObject()->name() + "' already has a graphic; its " + TypeName() + " is not drawn");
        return;
    }
    rt->graphic_ = this;
}

void Graphic::OnDisable() {
    // A second graphic that was refused the slot must not clear it for the one that holds it.
    if (RectTransform* rt = rectTransform(); rt && rt->graphic_ == this) rt->graphic_ = nullptr;
}

}  // namespace qf
