#pragma once
// A component that reworks the geometry of the graphic on the same object (shadow, outline).
// Effects apply in component order.
#include "engine/core/Component.h"
#include "engine/ui/UIMesh.h"

namespace qf {

class UIMeshEffect : public Component {
public:
    virtual void ModifyMesh(UIMesh& mesh) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace qf
