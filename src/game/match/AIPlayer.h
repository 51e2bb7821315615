#pragma once
// The computer archer of the duel (AIPlayer::_inst). It picks a target, keeps its aim on it while the
// target moves, and after a random pause looses an ordinary arrow that is not the player's: the
// arrow gets no camera and its score goes to the duel as fighter 2.
//
//   StartFight()        the first choice; the aim turns to the target
//   Shoot()             a pause of Skill.PauseMin to PauseMax - 1 whole seconds, then one arrow
//   NewSearchTarget()   a new choice: Skill.Ratio percent of the time the highest-scoring live
//                       target, otherwise the first live scoring target of the match's list
//   StopFight()         the duel is over: no more shots, no target
//
// The duel panel calls StartFight and the first Shoot when the fighter cards have arrived, and
// NewSearchTarget and the next Shoot after each of the AI's shots is scored. Its aim point is the
// target's child "Mass" plus AimRevise up, plus this shot's stray (a normal draw of spread
// Skill.AimError sideways and up, made when the pause starts); the arrow flies under the aiming
// pivot, so it follows the target to the end. When its target is destroyed before the arrow
// leaves, the AI chooses again.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/data/AIData.h"

namespace qf {

class Arrow;
class TargetPrefab;

class AIPlayer : public Component {
    QF_COMPONENT(AIPlayer)
public:
    static inline Ref<AIPlayer> _inst;

    Ref<TargetPrefab> NowChooseTarget;  // the target aimed at; empty until the first choice
    Ref<GameObject> AimToWorld;         // the aiming pivot, turned to face Sphere
    Ref<GameObject> ArrowLine;          // its parent is where the arrows are placed when fired
    Ref<GameObject> Sphere;             // the aim point, moved onto the chosen target every frame
    float AimRevise = 0;                // height added to the target's centre
    Ref<Arrow> NowArrow;                // the arrow fired last
    AIData Skill;                       // set by the duel's start from its settings

    void NewSearchTarget();
    void StartFight();
    // Starts the pause before one arrow; nothing while a pause runs or the last arrow still flies.
    void Shoot();
    void StopFight();

    // A pause runs, or the arrow fired last is still in flight.
    bool Busy() const;
    // The pause of the next shot, in whole seconds.
    int DrawPause() const;

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Fire();
    void AimAtTarget();
    bool ChosenAlive() const;
    // The arrows of earlier duels that are still below the pivot (those that missed).
    void ClearOldArrows();

    Vector3 stray_{0, 0, 0};  // this shot's aim error
    TweenHandle pause_;       // the pause before the next arrow
    bool chosenAlive_ = false;
};

}  // namespace qf
