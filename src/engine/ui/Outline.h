#pragma once
// A shadow in four directions (±x, ±y of effectDistance): an outline around texts and icons.
#include "engine/ui/Shadow.h"

namespace qf {

class Outline : public Shadow {
    QF_COMPONENT(Outline)
public:
    void ModifyMesh(UIMesh& mesh) override;
};

}  // namespace qf
