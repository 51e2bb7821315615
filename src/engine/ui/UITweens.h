#pragma once
// Tweens of widgets, on top of the tween kit (same options, same default ease, owned by the
// widget so Tweens::Kill(widget or its object) stops them):
//
//   UITweens::Fade(flash, 1.0f, 1.0f).SetDelay(0.25f);        // an Image's or Text's alpha
//   UITweens::Fade(group, 0.0f, 0.3f);                         // a CanvasGroup's alpha
//   UITweens::Color(title, Color::White(), 1.0f).SetLoops(-1, LoopType::Yoyo);
//   UITweens::AnchorPos(panel, {0, -120}, 0.5f);               // anchoredPosition
//   UITweens::OffsetMax(bar, {-100, 0}, 0.2f);                 // a stretched rect's edges
//   UITweens::FillAmount(timeLine, 0.0f, 60.0f).SetEase(Ease::Linear);
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"

namespace qf {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

class UITweens {
public:
    // Colour or alpha of any graphic (Image, RawImage, Text).
    static TweenHandle Color(Graphic* g, qf::Color end, float duration);
    static TweenHandle Fade(Graphic* g, float endAlpha, float duration);
    static TweenHandle Fade(CanvasGroup* group, float endAlpha, float duration);
    static TweenHandle FillAmount(Image* image, float end, float duration);

    static TweenHandle AnchorPos(RectTransform* rt, Vector2 end, float duration);
    static TweenHandle AnchorPosX(RectTransform* rt, float end, float duration);
    static TweenHandle AnchorPosY(RectTransform* rt, float end, float duration);
    static TweenHandle SizeDelta(RectTransform* rt, Vector2 end, float duration);
    static TweenHandle OffsetMin(RectTransform* rt, Vector2 end, float duration);
    static TweenHandle OffsetMax(RectTransform* rt, Vector2 end, float duration);
};

}  // namespace qf
