/*
 * Passes each field of an equipment record to the visitor under the key an authored record uses,
 * so changing a string here cuts that field off from the JSON data.
 */
#include "game/equipment/EquipmentDataPrefab.h"
#include "engine/core/FieldVisitor.h"

namespace qf {

void EquipmentDataPrefab::Reflect(FieldVisitor& v) {
    v.Field("equipmentType", equipmentType);
    v.Field("equipmentCostType", equipmentCostType);
    v.Field("equipmentCost", equipmentCost);
    v.Field("equipmentID", equipmentID);
    v.Field("equipmentOldID", equipmentOldID);
    v.Field("equipmentName", equipmentName);
    v.Field("equipmentMeshName", equipmentMeshName);
    v.Field("poundage", poundage);
    v.Field("openBowSpeed", openBowSpeed);
    v.Field("WindCost", WindCost);
    v.Field("AimDistance", AimDistance);
}

}  // namespace qf
