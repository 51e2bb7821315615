#pragma once
// The small 3D preview of an equipment item (the locker and the reward panels). It has no camera or
// render texture yet: showing a model refuses with an error line.
#include "engine/core/Component.h"
#include "game/equipment/EquipmentType.h"
#include <string>

namespace qf {

class RawImageFor3DBow : public Component {
    QF_COMPONENT(RawImageFor3DBow)
public:
    // Shows the model named `equipment_Name`, laid out for its kind.
    void Set3DBow(const std::string& equipment_Name, EquipmentType _type);

    void Reflect(FieldVisitor& v) override;
};

}  // namespace qf
