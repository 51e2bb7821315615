/*
 * Registers the track component and exposes its speed and walking mode by name through Reflect.
 */
#include "game/targets/TrueTrack.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

namespace qf {

QF_REGISTER_COMPONENT(TrueTrack);

void TrueTrack::Reflect(FieldVisitor& v) {
    v.Field("TrackSpeed", TrackSpeed);
    v.Field("TrackGoBack", TrackGoBack);
}

}  // namespace qf
