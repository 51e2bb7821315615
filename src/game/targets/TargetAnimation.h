#pragma once
// A target's motion program and its runner. The program is a list of steps, each pairing one
// movement with one rotation, plus loop switches and the numbers the kinds use; it is stored as
// one line of text in the stage's placement string:
//
//     [AnimationNumber:2] [AnimationListMove0:1] [AnimationListRotate0:0] ... [ZombieRandomX:0]
//
// A step starts its movement half and its rotation half together (tweens on the target's local
// position and rotation, or a continuous spin applied every frame) and ends when both have ended;
// then the next step runs, or the program runs backward from its end (distances and angles
// negated), restarts from step 0, or stops. The match controller pauses every program while an
// arrow flies (IsPause plus pausing the tweens of the target and of Ga_Wait).
//
// The same component strips the layers of a layered target (Baby_Hit) and lets a dead animal
// fall (AnimalDead).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/targets/Animation_Move.h"
#include "game/targets/Animation_Rotate.h"
#include "game/targets/TrueTrack.h"
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

class GameObject;
class LineRenderer;
class TargetPrefab;
class TweenHandle;

class TargetAnimation : public Component {
    QF_COMPONENT(TargetAnimation)
public:
    void Reflect(FieldVisitor& v) override;

    // ---- the program (its text form holds these) -------------------------------------------
    int32_t AnimationNumber = 0;  // number of steps
    std::vector<Animation_Move> AnimationList_Move;
    std::vector<Animation_Rotate> AnimationList_Rotate;
    bool IsLoop = false;         // runs again after its end
    bool LoopIgnore = false;     // at a reversal the end step is not run a second time
    bool LoopFromFirst = false;  // restarts from step 0 instead of running backward
    bool IsOverTurn = false;     // starts facing the other way: (0, 180, 0) when the pose is recorded
    bool IsPhysics = false;      // carried, unused
    float Mass = 0;              // carried, unused
    float MoveDistance = 0;
    float MoveTime = 0;
    float MoveSpeed = 0;  // zombie walk
    float RollSpeed = 0;
    float RotateSpeed = 0;
    float RotateAngle = 0;
    float RotateTime = 0;
    float OverTurnTime = 0;
    float StandWaitTime = 0;
    float LieWaitTime = 0;
    float LieTime = 0;
    float RockAngle = 0;
    float RockTime = 0;
    int32_t RockNumber = 0;
    float JumpDistance = 0;
    float JumpTime = 0;
    float JumpHeight = 0;
    int32_t JumpNumber = 0;
    float BabyOutsideScale = 0;  // layered target: uniform scale of the outer layer
    int32_t BabyOutsideScore = 0;
    int32_t BabyLayerNumber = 0;
    int32_t BabyOnceLayerScore = 0;
    float BabyOnceLayerScale = 0;
    float ZombieRandomX = 0;  // carried, unused

    // ---- run-time state -----------------------------------------------------------------------
    int32_t NowAnimationNumber = 0;
    int32_t OnceAniNumber = 0;  // halves of the current step still running
    bool NowIsNegative = false;
    Vector3 UpdateRotateSpeed{0, 0, 0};  // degrees per second about local x, y, z
    bool IsPlaying = false;
    bool IsPause = false;
    int32_t Pause_NowAnimationNumber = 0;  // step to start on the first unpaused frame
    bool TrueDead = false;
    Vector3 Initial_Pos{0, 0, 0};
    Vector3 Initial_Rot{0, 0, 0};
    bool IsSaveInitial = false;
    float Basic_PosX = 0;
    Ref<GameObject> Ga_Wait;  // the "wait" object whose tweens measure waits
    Ref<LineRenderer> MB_LineRenderer;
    Ref<TrueTrack> MB_TrueTrack;
    int32_t number = 0;  // track point last reached
    bool GoBack = false;

    // ---- the text form --------------------------------------------------------------------------
    std::string TargetAnimationToStrData();
    // Reads a program; a malformed text changes nothing, logs an error line and returns false.
    bool StrDataToTargetAnimation(const std::string& str);
    // The same without logging: `error` says what is wrong.
    bool ReadProgram(std::string_view str, std::string& error);
    // "x,y,z" or "(x,y,z)" as three floats; (0, 0, 0) and an error line when malformed.
    Vector3 Parse(const std::string& name);

    // ---- running ----------------------------------------------------------------------------------
    void AnimationPlay();
    void AnimationStop();
    void SaveInitialState();
    void ShowAnimation();
    void CheckOnceAniFinish();
    void GotoTrack();
    void TargetMove();
    void GotoRock(int rockNumber);
    void Baby_Hit();
    void AnimalDead();

protected:
    void Start() override;
    void Update() override;

private:
    bool Destroyed() const;
    float Sign() const { return NowIsNegative ? -1.0f : 1.0f; }
    void EndHalf();
    void StartMoveHalf(Animation_Move move);
    void StartRotateHalf(Animation_Rotate rotate);
    void StopTweens();
    void AdvanceStep();
    void Sway(int leg, bool aboutZ);
    void LieDown();
    TweenHandle Wait(float seconds);
    void ReleaseWait();
    void MoveAlongTrack(int to, std::function<void()> arrived);

    int waitsRunning_ = 0;            // waits measured on Ga_Wait
    bool pausedStepPending_ = false;  // a step start is owed since a paused frame (step 0 included)
    uint64_t stepFrame_ = 0;          // frame of the latest step starts
    int stepsThisFrame_ = 0;          // step starts in that frame
};

}  // namespace qf
