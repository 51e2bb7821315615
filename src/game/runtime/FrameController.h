#pragma once
// Caps the frame rate at 60 frames per second from the game scene's first frame.
#include "engine/core/Component.h"

namespace qf {

class FrameController : public Component {
    QF_COMPONENT(FrameController)
public:
    static constexpr int kTargetFrameRate = 60;

protected:
    void Awake() override;
};

}  // namespace qf
