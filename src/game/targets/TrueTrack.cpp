#include "game/targets/TrueTrack.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"

namespace qf {

QF_REGISTER_COMPONENT(TrueTrack);

void TrueTrack::Reflect(FieldVisitor& v) {
    v.Field("TrackSpeed", TrackSpeed);
    v.Field("TrackGoBack", TrackGoBack);
}

}  // namespace qf
