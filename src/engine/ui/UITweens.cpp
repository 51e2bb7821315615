/*
 * Builds tweens that animate one property of a widget through a getter and a setter handed to
 * Tweens::To, with the widget as owner. Both lambdas hold a Ref, not the raw pointer, and test it
 * on each call. The fallback values in the getters only give the lambda something to return once
 * the widget is gone. Color and both Fade versions also report fading out, which UIWalker::Raycast
 * reads to refuse hits.
 */
#include "engine/ui/UITweens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace qf {

// The setters look the widget up again through a handle: a widget destroyed mid-tween is left alone.
// A tween toward full transparency notes each step that lowers the alpha, so the widget takes no
// hits while it fades out.
TweenHandle UITweens::Color(Graphic* g, qf::Color end, float duration) {
    Ref<Graphic> r(g);
    const bool out = end.a <= 0.0f;
    // Inside this class Color names the method, so the colour type has to be written qf::Color.
    return Tweens::To(g, [r] { return r ? r->color : qf::Color(); },
                      [r, out](qf::Color c) {
                          if (!r) return;
                          // The comparison must come before the assignment, while the graphic
                          // still holds the previous alpha. Going from 0.8 to 0.5 on the way to 0
                          // is noted; a step back up, as in a yoyo loop, is not.
                          if (out && c.a < r->color.a) r->NoteFadingOut();
                          r->color = c;
                      },
                      end, duration);
}

// Writes only the alpha channel, so red, green and blue can change elsewhere during the fade. An
// end alpha of 0.2 never notes a fade-out, as only an end at or below 0 counts.
TweenHandle UITweens::Fade(Graphic* g, float endAlpha, float duration) {
    Ref<Graphic> r(g);
    const bool out = endAlpha <= 0.0f;
    return Tweens::To(g, [r] { return r ? r->color.a : 0.0f; },
                      [r, out](float a) {
                          if (!r) return;
                          if (out && a < r->color.a) r->NoteFadingOut();
                          r->color.a = a;
                      },
                      endAlpha, duration);
}

// Same scheme on the group's alpha, which UIWalker multiplies into the graphics below it.
TweenHandle UITweens::Fade(CanvasGroup* group, float endAlpha, float duration) {
    Ref<CanvasGroup> r(group);
    const bool out = endAlpha <= 0.0f;
    return Tweens::To(group, [r] { return r ? r->alpha : 0.0f; },
                      [r, out](float a) {
                          if (!r) return;
                          if (out && a < r->alpha) r->NoteFadingOut();
                          r->alpha = a;
                      },
                      endAlpha, duration);
}

TweenHandle UITweens::FillAmount(Image* image, float end, float duration) {
    Ref<Image> r(image);
    return Tweens::To(image, [r] { return r ? r->fillAmount : 0.0f; }, [r](float v) { if (r) r->fillAmount = v; },
                      end, duration);
}

TweenHandle UITweens::AnchorPos(RectTransform* rt, Vector2 end, float duration) {
    Ref<RectTransform> r(rt);
    return Tweens::To(rt, [r] { return r ? r->anchoredPosition() : Vector2(0); },
                      [r](Vector2 p) { if (r) r->SetAnchoredPosition(p); }, end, duration);
}

// Takes y afresh at each step instead of storing it at the start, so an AnchorPosY tween or other
// code can move the widget vertically at the same time.
TweenHandle UITweens::AnchorPosX(RectTransform* rt, float end, float duration) {
    Ref<RectTransform> r(rt);
    return Tweens::To(rt, [r] { return r ? r->anchoredPosition().x : 0.0f; },
                      [r](float x) { if (r) r->SetAnchoredPosition(Vector2(x, r->anchoredPosition().y)); }, end, duration);
}

TweenHandle UITweens::AnchorPosY(RectTransform* rt, float end, float duration) {
    Ref<RectTransform> r(rt);
    return Tweens::To(rt, [r] { return r ? r->anchoredPosition().y : 0.0f; },
                      [r](float y) { if (r) r->SetAnchoredPosition(Vector2(r->anchoredPosition().x, y)); }, end, duration);
}

TweenHandle UITweens::SizeDelta(RectTransform* rt, Vector2 end, float duration) {
    Ref<RectTransform> r(rt);
    return Tweens::To(rt, [r] { return r ? r->sizeDelta() : Vector2(0); }, [r](Vector2 s) { if (r) r->SetSizeDelta(s); },
                      end, duration);
}

TweenHandle UITweens::OffsetMin(RectTransform* rt, Vector2 end, float duration) {
    Ref<RectTransform> r(rt);
    return Tweens::To(rt, [r] { return r ? r->offsetMin() : Vector2(0); }, [r](Vector2 o) { if (r) r->SetOffsetMin(o); },
                      end, duration);
}

TweenHandle UITweens::OffsetMax(RectTransform* rt, Vector2 end, float duration) {
    Ref<RectTransform> r(rt);
    return Tweens::To(rt, [r] { return r ? r->offsetMax() : Vector2(0); }, [r](Vector2 o) { if (r) r->SetOffsetMax(o); },
                      end, duration);
}

}  // namespace qf
