#pragma once
// A stage entry: one stage line held by a scene object below the data owner, named after the stage
// file it came from. The data owner takes every entry into its stage store at start-up.
#include "engine/core/Component.h"
#include <string>

namespace qf {

class StageDataPrefab : public Component {
    QF_COMPONENT(StageDataPrefab)
public:
    std::string DataName;     // the stage number in decimal
    std::string DataContent;  // one stage line, exactly as read

    void Reflect(FieldVisitor& v) override;
};

}  // namespace qf
