/*
 * Names every member of the stage record to a FieldVisitor, in the order of declaration.
 */
#include "game/stage/StageData.h"

namespace qf {

void StageData::Reflect(FieldVisitor& v) {
    v.Field("StageID", StageID);
    v.Field("StageType", StageType);
    v.Field("StageMap", StageMap);
    v.Field("ArrowNumber", ArrowNumber);
    v.Field("Star1", Star1);
    v.Field("Star2", Star2);
    v.Field("Star3", Star3);
    // The coins are visited too, although a stage line does not carry them; ParseStageLine fills
    // them in.
    v.Field("Star1Coin", Star1Coin);
    v.Field("Star2Coin", Star2Coin);
    v.Field("Star3Coin", Star3Coin);
    v.Field("WindForce", WindForce);
    v.Field("WindDirection", WindDirection);
    v.Field("TimeLimit", TimeLimit);
    v.Field("TargetContect", TargetContect);
}

}  // namespace qf
