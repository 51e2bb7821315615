#pragma once
// Plays an animator state and a sound together: what a click on a demo object does. The Animator
// and the AudioSource are on the same object. The animator runs only while its clip plays, so an
// object at rest is not posed every frame (which would count as moving its colliders and keep the
// boxes that lie on it awake).
#include "engine/core/Component.h"
#include <string>

namespace qf {

class ClickPlay : public Component {
    QF_COMPONENT(ClickPlay)
public:
    std::string state = "Play";  // the Animator state started from its beginning
    int plays = 0;

    void Play();
    // True while the clip is under way.
    bool playing() const;
    void Reflect(FieldVisitor& v) override;

protected:
    void Update() override;
};

}  // namespace qf
