#pragma once
// The tints a button shows in each of its states, multiplied by colorMultiplier, faded over
// fadeDuration seconds of real time.
#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"

namespace qf {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    void Reflect(FieldVisitor& v) {
        v.Field("normalColor", normalColor);
        v.Field("highlightedColor", highlightedColor);
        v.Field("pressedColor", pressedColor);
        v.Field("disabledColor", disabledColor);
        v.Field("colorMultiplier", colorMultiplier);
        v.Field("fadeDuration", fadeDuration);
    }
};

}  // namespace qf
