/*
 * Names the AI's skill fields for a visitor; duel.json uses DuelSettings' own ai-prefixed keys.
 */
#include "game/data/AIData.h"
#include "engine/core/FieldVisitor.h"

namespace qf {

void AIData::Reflect(FieldVisitor& v) {
    v.Field("Ratio", Ratio);
    v.Field("AimError", AimError);
    v.Field("PauseMin", PauseMin);
    v.Field("PauseMax", PauseMax);
}

}  // namespace qf
