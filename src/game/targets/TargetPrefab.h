#pragma once
// What makes a scene object a target: its points, its kind, whether it is destroyed, and what a
// hit does to it. The arrow decides which of the hit operations to call:
//   ShootToDead        balloons, breakable and layered targets: debris burst, the target vanishes
//                      (a layered target comes back smaller until its last layer)
//   ScoringRingToDead  a breakable ring target tips back and lets later arrows through
//   AnimalDead         an animal or zombie dies (the motion runtime lets it fall)
//
// Structure of a target object: colliders on layer 9 one to four levels below it, a child named
// "Mass" (the centre of the debris burst), ring colliders named by their value ("10" ... "1") on
// ring targets, body parts named by value on animals. The object's name "Target_" + number picks
// the hit sound and the debris template "ChipsFor" + number.
#include "engine/core/Component.h"
#include <cstdint>

namespace qf {

class TargetPrefab : public Component {
    QF_COMPONENT(TargetPrefab)
public:
    void Reflect(FieldVisitor& v) override;

    int32_t Score = 0;            // points of a hit (not ring targets and animals, which score by part)
    bool FragileCargo = false;    // breakable: a hit destroys it and the arrow with it
    bool Balloon = false;         // a hit destroys it and the arrow flies on
    bool SetBaby = false;         // layered: a hit strips one layer until the last
    int32_t AnimationNumber = 0;  // link number pairing a track walker with its track
    bool ScoringRing = false;     // ring target: scored by the ring colliders' names
    bool Animal = false;          // animal or zombie: scored by body-part names
    bool Shooted = false;         // destroyed (or, for a layered target, between hiding and reappearing)

    void ShootToDead();
    void ScoringRingToDead();
    void AnimalDead();
    void SetAudio();
    // Shooted = clear; the colliders within follow on the next tween update (clear) or after 2 s.
    void ClearCollision(bool clear);
    // Shooted = clear; the mesh renderers within switch off (clear) or on at once, the colliders
    // follow on the next tween update.
    void ClearMeshAndCollision(bool clear);

protected:
    void Start() override;

private:
    void SetCollidersAfter(bool enabled, float seconds);
};

}  // namespace qf
