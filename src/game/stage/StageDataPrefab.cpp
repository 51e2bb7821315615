#include "game/stage/StageDataPrefab.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"

namespace qf {

QF_REGISTER_COMPONENT(StageDataPrefab);

void StageDataPrefab::Reflect(FieldVisitor& v) {
    v.Field("DataName", DataName);
    v.Field("DataContent", DataContent);
}

}  // namespace qf
