/*
 * Draws the part of a texture chosen by uvRect as one quad over the widget's rect, and can size
 * the widget to that part's pixels.
 */
#include "engine/ui/RawImage.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace qf {

void RawImage::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v.Field("texture", texture);
    v.Field("uvRect", uvRect);
    v.Method("SetNativeSize", this, &RawImage::SetNativeSize);
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!texture || !rt) return;
    // With both anchors on one point the parent adds nothing, so sizeDelta is the whole size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(Vector2(texture->width() * uvRect.z, texture->height() * uvRect.w));
}

void RawImage::PopulateMesh(UIMesh& mesh, const UIMeshContext&) {
    const Rect r = rectTransform()->rect();
    // uvRect has its origin at the lower-left; draw-list coordinates start at the top-left.
    const Vector2 uvMin(uvRect.x, 1.0f - uvRect.y);
    // For uvRect (0, 0.5, 1, 0.5) v runs from 0.5 down to 0, the texture's upper half.
    const Vector2 uvMax(uvRect.x + uvRect.z, 1.0f - (uvRect.y + uvRect.w));
    mesh.AddQuad(r.min(), r.max(), uvMin, uvMax, color);
}

QF_REGISTER_COMPONENT(RawImage);

}  // namespace qf
