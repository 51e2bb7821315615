#pragma once
// The press effect of a button: the widget shrinks a little while pressed and grows a little
// while the pointer is over it, around its normal scale `m_scale`.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventInterfaces.h"

namespace qf {

class ButPressedEffect : public Component,
                         public IPointerDownHandler,
                         public IPointerUpHandler,
                         public IPointerEnterHandler,
                         public IPointerExitHandler {
    QF_COMPONENT(ButPressedEffect)
public:
    static constexpr float kPressedScale = 0.95f;  // of m_scale, while pressed
    static constexpr float kHoverScale = 1.05f;    // of m_scale, while the pointer is over it

    Vector3 m_scale{1, 1, 1};  // the widget's normal scale

    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerEnter(const PointerEventData&) override;
    void OnPointerExit(const PointerEventData&) override;

    void Reflect(FieldVisitor& v) override;
};

}  // namespace qf
