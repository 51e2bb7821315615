/*
 * Resizes its rect along the constrained axes to fit one content source, the first found of an
 * active layout group, a text or an image with a sprite. It is registered with UILayout while
 * enabled.
 */
#include "engine/ui/ContentSizeFitter.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"

namespace qf {

void ContentSizeFitter::Reflect(FieldVisitor& v) {
    v.Field("horizontalFit", horizontalFit);
    v.Field("verticalFit", verticalFit);
}

void ContentSizeFitter::OnEnable() { UILayout::Register(this); }
void ContentSizeFitter::OnDisable() { UILayout::Unregister(this); }

void ContentSizeFitter::Fit() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt || (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained)) return;
    // Starting from the current size means that, with no content source, the comparisons below
    // find nothing to change.
    Vector2 want = rt->rect().size();
    if (auto* group = GetComponent<LayoutGroup>(); group && group->isActiveAndEnabled()) {
        want = group->PreferredSize();
    } else if (auto* text = GetComponent<Text>()) {
        // An unconstrained width keeps the rect's current value, and the text height is then
        // measured against that.
        if (horizontalFit != FitMode::Unconstrained) want.x = text->preferredWidth();
        // The height follows the width the text will have.
        if (horizontalFit != FitMode::Unconstrained) rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, want.x);
        want.y = text->preferredHeight();
    } else if (auto* image = GetComponent<Image>(); image && image->sprite) {
        want = image->sprite->size();
    }
    // Setting a size only when it differs spares the rect needless changes on repeated fits.
    if (horizontalFit != FitMode::Unconstrained && rt->rect().width != want.x)
        rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, want.x);
    if (verticalFit != FitMode::Unconstrained && rt->rect().height != want.y)
        rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, want.y);
}

QF_REGISTER_COMPONENT(ContentSizeFitter);

}  // namespace qf
