#pragma once
// Everything a target asks of the rest of the game, in one place (see ServiceSlot): the match
// controller (target list, live count, range), the UI root (stage editor mode), the scenery (world
// colour), the data owner (target parent, debris templates), the tuning values (debris force),
// sounds and vibration. The bodies here answer from the floors below the targets (the data owner,
// the tuning values, the cue player, vibration) through their instance slots, doing nothing while
// one does not exist, and neutrally for the floors above (no controller, no editor, white); the
// match floor provides the game's answers (MatchTargetServices).
#include "engine/core/Color.h"
#include "game/audio/AudioEnum.h"
#include "game/runtime/ServiceSlot.h"
#include <string>

namespace qf {

class GameObject;
class Scene;
class TargetPrefab;
class Transform;

class TargetServices {
public:
    virtual ~TargetServices() = default;

    // The target joins the match controller's target list and the live count rises. Here: nothing.
    virtual void OneTargetCreate(TargetPrefab& target);
    // The live count falls (the match may end on a zombie stage). Here: nothing.
    virtual void OneTargetDead();
    // The data owner's target parent, or the object named "TargetParent" in `scene`.
    virtual Transform* TargetParent(Scene& scene);
    // The match controller's range (greatest target depth). Here: nullptr.
    virtual int* TargetRange();
    // The UI root is in stage editor mode: placed targets do not move. Here: false.
    virtual bool IsEdit();
    virtual void PlayCue(AudioEnum cue);
    virtual void Vibrate(int milliseconds);
    // The debris template of a target name ("Target_7" -> "ChipsFor7"), or nullptr.
    virtual GameObject* ChipsFor(const std::string& targetName);
    // The size the sphere that shoves the debris apart grows to.
    virtual float ChipsBoomPower();
    // The scenery's current tint, given to the debris. Here: white.
    virtual Color WorldColor();

    static TargetServices& Get() { return ServiceSlot<TargetServices>::Get(); }
    // nullptr goes back to the game's answers. The installed object must outlive its use.
    static void Install(TargetServices* services) { ServiceSlot<TargetServices>::Install(services); }
};

}  // namespace qf
