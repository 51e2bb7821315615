#include "game/menus/UIEquipmentPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"

namespace qf {

QF_REGISTER_COMPONENT(UIEquipmentPanel);

void UIEquipmentPanel::Awake() { _inst = this; }

void UIEquipmentPanel::OpenEquipmentPanel() { Log::Error("UIEquipmentPanel: the locker has no grid to open"); }

void UIEquipmentPanel::ShowBtnBowList() { Log::Error("UIEquipmentPanel: the locker has no grid to refresh"); }

void UIEquipmentPanel::Reflect(FieldVisitor& v) {
    v.Method("OpenEquipmentPanel", this, &UIEquipmentPanel::OpenEquipmentPanel);
    v.Method("ShowBtnBowList", this, &UIEquipmentPanel::ShowBtnBowList);
}

}  // namespace qf
