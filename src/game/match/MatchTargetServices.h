#pragma once
// The game's answers to what a target asks of the floors above it (TargetServices): the match
// controller's target list, live count and range, the UI root's editor mode and the scenery's tint.
#include "game/targets/TargetServices.h"

namespace qf {

class MatchTargetServices : public TargetServices {
public:
    void OneTargetCreate(TargetPrefab& target) override;
    void OneTargetDead() override;
    int* TargetRange() override;
    bool IsEdit() override;
    Color WorldColor() override;
};

}  // namespace qf
