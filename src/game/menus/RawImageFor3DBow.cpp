#include "game/menus/RawImageFor3DBow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"

namespace qf {

QF_REGISTER_COMPONENT(RawImageFor3DBow);

void RawImageFor3DBow::Set3DBow(const std::string& equipment_Name, EquipmentType) {
    Log::Error("RawImageFor3DBow: there is no preview camera to show " + equipment_Name);
}

void RawImageFor3DBow::Reflect(FieldVisitor&) {}

}  // namespace qf
