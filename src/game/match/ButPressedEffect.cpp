/*
 * Sets the widget's scale from m_scale on each pointer event, never from the current scale, so
 * repeated presses cannot drift. The last event wins: a release returns to normal size, even with
 * the pointer still over the button.
 */
#include "game/match/ButPressedEffect.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"

namespace qf {

void ButPressedEffect::OnPointerDown(const PointerEventData&) { transform()->SetLocalScale(m_scale * kPressedScale); }
void ButPressedEffect::OnPointerUp(const PointerEventData&) { transform()->SetLocalScale(m_scale); }
void ButPressedEffect::OnPointerEnter(const PointerEventData&) { transform()->SetLocalScale(m_scale * kHoverScale); }
void ButPressedEffect::OnPointerExit(const PointerEventData&) { transform()->SetLocalScale(m_scale); }

void ButPressedEffect::Reflect(FieldVisitor& v) { v.Field("m_scale", m_scale); }

QF_REGISTER_COMPONENT(ButPressedEffect);

}  // namespace qf
