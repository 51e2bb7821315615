/*
 * Lists a duelist's name, portrait, arrows, scores and winnings for a visitor, keyed by member
 * name.
 */
#include "game/match/FighterData.h"
#include "engine/ui/Sprite.h"

namespace qf {

void FighterData::Reflect(FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("Face", Face);
    v.Field("Arrow", Arrow);
    v.Field("NowScore", NowScore);
    v.Field("AllScore", AllScore);
    v.Field("GetMoney", GetMoney);
}

}  // namespace qf
