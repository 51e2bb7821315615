#pragma once
// One equipment record (bow, arrow or scope): price and statistics, all authored
// (assets/data/equipment.json).
#include "game/equipment/EquipmentCostType.h"
#include "game/equipment/EquipmentType.h"
#include <cstdint>
#include <string>

namespace qf {

class FieldVisitor;

struct EquipmentDataPrefab {
    EquipmentType equipmentType = EquipmentType::弓;
    EquipmentCostType equipmentCostType = EquipmentCostType::Coin;
    int32_t equipmentCost = 0;
    int32_t equipmentID = 0;      // key of the equipment dictionary
    int32_t equipmentOldID = 0;   // number in the older numbering (0: none); the save migration maps it
    std::string equipmentName;
    std::string equipmentMeshName;  // model template and icon name
    int32_t poundage = 0;         // bows: draw weight; arrow speed x (1 + poundage / 1000)
    int32_t openBowSpeed = 100;   // bows: draw speed in percent, 100 normal
    int32_t WindCost = 0;         // arrows: wind reduction in percent
    float AimDistance = 0;        // scopes: zoom strength in percent, 0 none, 100 the strongest

    void Reflect(FieldVisitor& v);
};

}  // namespace qf
