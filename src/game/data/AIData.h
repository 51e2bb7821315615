#pragma once
// The AI archer's skill in a duel: how often it goes for the best target, how far its aim strays
// and how long it waits before each shot. Read with the duel's settings (DuelSettings).
#include <cstdint>

namespace qf {

class FieldVisitor;

struct AIData {
    int32_t Ratio = 40;      // percent of its choices that take the highest-scoring live target; the rest
                             // take the first live scoring target in the match's list
    float AimError = 0.3f;   // spread of its aim point around the target's centre, in scene units at the
                             // target (the standard deviation of a normal draw, sideways and up)
    int32_t PauseMin = 5;    // the pause before a shot is a whole number of seconds from PauseMin
    int32_t PauseMax = 8;    // up to PauseMax - 1

    void Reflect(FieldVisitor& v);
};

}  // namespace qf
