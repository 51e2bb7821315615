/*
 * Registers the stage entry component and names its two texts, DataName and DataContent, to a
 * FieldVisitor.
 */
#include "game/stage/StageDataPrefab.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

namespace qf {

QF_REGISTER_COMPONENT(StageDataPrefab);

void StageDataPrefab::Reflect(FieldVisitor& v) {
    v.Field("DataName", DataName);
    v.Field("DataContent", DataContent);
}

}  // namespace qf
