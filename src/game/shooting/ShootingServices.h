#pragma once
// Everything the bow rig and the arrows ask of the rest of the game, in one place (see
// ServiceSlot): the match controller (pausing the targets around a shot, layers, its cameras, the
// game type, the stage), the match HUDs (arrows and time left, score reports),
// the UI root (editor mode, developer cheats, the hit flash), the data owner (equipment in use,
// models and effects by name), sounds and vibration. The bodies here answer from the floors below
// the rig (the data owner, the cue player, vibration, resources) through their instance slots,
// giving neutral values while one does not exist, and neutrally for the floors above (no stage, no
// HUD, nothing happens); the match floor provides the game's answers (MatchShootingServices).
// Tests and tools may install their own answers, usually a subclass of the game's that records.
#include "game/audio/AudioEnum.h"
#include "game/equipment/EquipmentType.h"
#include "game/runtime/ServiceSlot.h"
#include <string>

namespace qf {

class Arrow;
class GameObject;
struct StageData;

class ShootingServices {
public:
    virtual ~ShootingServices() = default;

    // ---- match controller ----------------------------------------------------------------------
    // Targets and the PVE clock stop while an arrow flies, and go on when its flight has ended.
    virtual void SetTargetListPause();
    virtual void SetTargetListPlay();
    // The object and every active object below it go to render layer `layer`.
    virtual void SetLayer(GameObject& object, int layer);
    // The first-person world camera and the scope's camera (off while the arrow camera shows).
    virtual void SetMatchCamerasEnabled(bool enabled);
    // The stage being played; nullptr when none is loaded.
    virtual const StageData* NowStage();

    // ---- match HUDs ----------------------------------------------------------------------------
    // False when there is no PVE HUD; otherwise its arrows left and seconds left.
    virtual bool PveHud(int& nowArrows, float& gameTime);
    // An arrow's points. The player's go to the HUD of the match's game type (the PVE HUD, or the
    // duel's as player 1), the AI's to the duel's HUD as player 2; nothing when that HUD is absent.
    virtual void ReportPlayerScore(int score);
    virtual void ReportAiScore(int score);

    // ---- UI root -------------------------------------------------------------------------------
    virtual bool IsEdit();        // stage editor mode: the rig only keeps its aim point
    virtual bool NoBowInertia();  // steady aim or the developer cheat: the aim follows the finger directly
    virtual bool NoWind();        // developer cheat: arrows do not drift
    // The hit flash, which pauses the arrow while it shows.
    virtual void Flash(Arrow& arrow);

    // ---- sounds and vibration ------------------------------------------------------------------
    virtual void PlayCue(AudioEnum cue);
    virtual void StopCue(AudioEnum cue);
    virtual void Vibrate(int milliseconds);

    // ---- data owner ----------------------------------------------------------------------------
    // The model name of the item in use in a slot; "" when there is none.
    virtual std::string ChosenMeshName(EquipmentType slot);
    // Templates by name; nullptr when there is none.
    virtual GameObject* EquipmentModel(const std::string& meshName);
    virtual GameObject* Effect(const std::string& name);
    // Statistics of the equipment in use (neutral values without a data owner).
    virtual float BowPower();          // arrow speed factor
    virtual float DrawSpeed();         // draw speed factor
    virtual float WindCost();          // share of the wind that still acts on the arrow
    virtual float MagnifierDistance(); // world sensor width at full zoom (36: no zoom)

    static ShootingServices& Get() { return ServiceSlot<ShootingServices>::Get(); }
    // nullptr goes back to the game's answers. The installed object must outlive its use.
    static void Install(ShootingServices* services) { ServiceSlot<ShootingServices>::Install(services); }
};

}  // namespace qf
