#pragma once
// Everything a target asks of the rest of the game, in one place: the match controller (target
// list, live count, target parent, range), the UI root (stage editor mode), the data owner (debris
// templates), the tuning values (debris force), the scenery (world colour), sounds and vibration.
// The default answers go through each manager's instance slot and do nothing, or give a default,
// while that manager does not exist. Tests and tools may install their own answers.
#include "engine/core/Color.h"
#include <string>

namespace qf {

class GameObject;
class Scene;
class TargetPrefab;
class Transform;

class TargetServices {
public:
    virtual ~TargetServices() = default;

    // The target joins the match controller's target list and the live count rises.
    virtual void OneTargetCreate(TargetPrefab& target);
    // The live count falls (the match may end on a zombie stage).
    virtual void OneTargetDead();
    // The match controller's target parent, or the object named "TargetParent" in `scene`.
    virtual Transform* TargetParent(Scene& scene);
    // The match controller's range (greatest target depth); nullptr without a controller.
    virtual int* TargetRange();
    // The UI root is in stage editor mode: placed targets do not move.
    virtual bool IsEdit();
    // Plays a sound cue (its number in the game's list of cues).
    virtual void PlayCue(int cue);
    virtual void Vibrate(int milliseconds);
    // The debris template of a target name ("Target_7" -> "ChipsFor7"), or nullptr.
    virtual GameObject* ChipsFor(const std::string& targetName);
    // The size the sphere that shoves the debris apart grows to.
    virtual float ChipsBoomPower();
    // The scenery's current tint, given to the debris.
    virtual Color WorldColor();

    static TargetServices& Get();
    // nullptr restores the default answers. The installed object must outlive its use.
    static void Install(TargetServices* services);
};

}  // namespace qf
