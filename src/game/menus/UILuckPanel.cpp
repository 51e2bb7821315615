/*
 * Registers the panel and publishes it in _inst when it wakes; StartReward only logs an error, so
 * it draws, pays and turns nothing.
 */
#include "game/menus/UILuckPanel.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"

namespace qf {

QF_REGISTER_COMPONENT(UILuckPanel);

void UILuckPanel::Awake() { _inst = this; }

void UILuckPanel::StartReward() {
    Log::Error("UILuckPanel: the luck wheel has no prizes to draw; the spin is not used");
}

void UILuckPanel::Reflect(FieldVisitor& v) {
    v.Method("StartReward", this, &UILuckPanel::StartReward);
}

}  // namespace qf
