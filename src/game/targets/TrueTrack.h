#pragma once
// A drawn track that targets walk along (motion movement 不规则移动). It sits on the track object
// beside its line of points and the TargetPrefab whose AnimationNumber is the link number.
#include "engine/core/Component.h"

namespace qf {

class TrueTrack : public Component {
    QF_COMPONENT(TrueTrack)
public:
    void Reflect(FieldVisitor& v) override;

    float TrackSpeed = 1.0f;   // units per second along the track
    bool TrackGoBack = false;  // true: back and forth along the points; false: a circuit, last point straight to the first
};

}  // namespace qf
