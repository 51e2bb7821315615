/*
 * Exposes a target's motion component to the engine and moves its program in and out of text.
 * Reflect hands fields and callable methods to a visitor, while ReadProgram has
 * TargetAnimationText fill the fields, applies the side effects the text asks for to the transform
 * and the TargetPrefab, and then records the start pose. That order matters, because AnimationStop
 * later returns the target to the recorded pose. Destroyed is the test the running steps use to
 * give up once the target has been shot.
 */
#include "game/targets/TargetAnimation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "game/targets/TargetAnimationText.h"
#include "game/targets/TargetPrefab.h"
#include "game/targets/TargetServices.h"

namespace qf {

QF_REGISTER_COMPONENT(TargetAnimation);

// Each string is the name the visitor sees, so it has to stay as it is even if the C++ member is
// renamed. The private bookkeeping (waitsRunning_, pausedStepPending_, stepFrame_,
// stepsThisFrame_) is not passed on.
void TargetAnimation::Reflect(FieldVisitor& v) {
    v.Field("AnimationNumber", AnimationNumber);
    v.Field("AnimationList_Move", AnimationList_Move);
    v.Field("AnimationList_Rotate", AnimationList_Rotate);
    v.Field("IsLoop", IsLoop);
    v.Field("LoopIgnore", LoopIgnore);
    v.Field("LoopFromFirst", LoopFromFirst);
    v.Field("IsOverTurn", IsOverTurn);
    v.Field("IsPhysics", IsPhysics);
    v.Field("Mass", Mass);
    v.Field("MoveDistance", MoveDistance);
    v.Field("MoveTime", MoveTime);
    v.Field("MoveSpeed", MoveSpeed);
    v.Field("RollSpeed", RollSpeed);
    v.Field("RotateSpeed", RotateSpeed);
    v.Field("RotateAngle", RotateAngle);
    v.Field("RotateTime", RotateTime);
    v.Field("OverTurnTime", OverTurnTime);
    v.Field("StandWaitTime", StandWaitTime);
    v.Field("LieWaitTime", LieWaitTime);
    v.Field("LieTime", LieTime);
    v.Field("RockAngle", RockAngle);
    v.Field("RockTime", RockTime);
    v.Field("RockNumber", RockNumber);
    v.Field("JumpDistance", JumpDistance);
    v.Field("JumpTime", JumpTime);
    v.Field("JumpHeight", JumpHeight);
    v.Field("JumpNumber", JumpNumber);
    v.Field("BabyOutsideScale", BabyOutsideScale);
    v.Field("BabyOutsideScore", BabyOutsideScore);
    v.Field("BabyLayerNumber", BabyLayerNumber);
    v.Field("BabyOnceLayerScore", BabyOnceLayerScore);
    v.Field("BabyOnceLayerScale", BabyOnceLayerScale);
    v.Field("ZombieRandomX", ZombieRandomX);

    v.Field("NowAnimationNumber", NowAnimationNumber);
    v.Field("OnceAniNumber", OnceAniNumber);
    v.Field("NowIsNegative", NowIsNegative);
    v.Field("UpdateRotateSpeed", UpdateRotateSpeed);
    v.Field("IsPlaying", IsPlaying);
    v.Field("IsPause", IsPause);
    v.Field("Pause_NowAnimationNumber", Pause_NowAnimationNumber);
    v.Field("TrueDead", TrueDead);
    v.Field("Initial_Pos", Initial_Pos);
    v.Field("Initial_Rot", Initial_Rot);
    v.Field("IsSaveInitial", IsSaveInitial);
    v.Field("Basic_PosX", Basic_PosX);
    v.Field("Ga_Wait", Ga_Wait);
    v.Field("MB_LineRenderer", MB_LineRenderer);
    v.Field("MB_TrueTrack", MB_TrueTrack);
    v.Field("number", number);
    v.Field("GoBack", GoBack);

    v.Method("TargetAnimationToStrData", this, &TargetAnimation::TargetAnimationToStrData);
    v.Method("StrDataToTargetAnimation", this, &TargetAnimation::StrDataToTargetAnimation);
    v.Method("Parse", this, &TargetAnimation::Parse);
    v.Method("AnimationPlay", this, &TargetAnimation::AnimationPlay);
    v.Method("AnimationStop", this, &TargetAnimation::AnimationStop);
    v.Method("SaveInitialState", this, &TargetAnimation::SaveInitialState);
    v.Method("ShowAnimation", this, &TargetAnimation::ShowAnimation);
    v.Method("CheckOnceAniFinish", this, &TargetAnimation::CheckOnceAniFinish);
    v.Method("GotoTrack", this, &TargetAnimation::GotoTrack);
    v.Method("TargetMove", this, &TargetAnimation::TargetMove);
    v.Method("GotoRock", this, &TargetAnimation::GotoRock);
    v.Method("Baby_Hit", this, &TargetAnimation::Baby_Hit);
    v.Method("AnimalDead", this, &TargetAnimation::AnimalDead);
}

std::string TargetAnimation::TargetAnimationToStrData() {
    std::string text = TargetAnimationText::Write(*this);
    Log::Error("");
    Log::Error(text);
    return text;
}

bool TargetAnimation::StrDataToTargetAnimation(const std::string& str) {
    std::string error;
    if (ReadProgram(str, error)) return true;
    Log::Error("motion program of " + (gameObject() ? gameObject()->name() : std::string("a target")) +
               " cannot be read: " + error);
    return false;
}

bool TargetAnimation::ReadProgram(std::string_view str, std::string& error) {
    TargetAnimationText::Effects effects;
    // On failure neither the fields nor the target have been touched, since Read stores nothing
    // until the whole text has passed.
    if (!TargetAnimationText::Read(str, *this, effects, error)) return false;
    // Without a game object there is no transform to act on; the program itself has been stored,
    // so this still counts as success.
    if (!gameObject()) return true;
    if (effects.physicsRot) transform()->SetLocalEulerAngles(*effects.physicsRot);
    if (effects.physicsSca) transform()->SetLocalScale(*effects.physicsSca);
    // For a layered target the outer layer's scale replaces a Physics_Sca set just above. Both
    // values are applied only if their keys were in the text, so a leftover field value cannot
    // overwrite the prefab's own scale or score.
    if (auto* prefab = GetComponent<TargetPrefab>(); prefab && prefab->SetBaby) {
        if (effects.babyOutsideScale) transform()->SetLocalScale(Vector3(BabyOutsideScale));
        if (effects.babyOutsideScore) prefab->Score = BabyOutsideScore;
    }
    // Comes last so that the recorded pose includes the rotation applied above. In the editor the
    // pose is recorded by AnimationPlay instead.
    if (!TargetServices::Get().IsEdit()) SaveInitialState();
    return true;
}

// Lets callers go on with a usable vector: a malformed text gives zeros plus a log line, so a
// result of (0, 0, 0) alone does not prove an error.
Vector3 TargetAnimation::Parse(const std::string& name) {
    if (auto v = TargetAnimationText::ParseVector3(name)) return *v;
    Log::Error("\"" + name + "\" is not three numbers");
    return Vector3(0);
}

void TargetAnimation::SaveInitialState() {
    IsSaveInitial = true;
    Initial_Pos = transform()->localPosition();
    // Replaces the whole local rotation, including one just set from Physics_Rot. It precedes the
    // next line so that the turned pose is what gets recorded and restored.
    if (IsOverTurn) transform()->SetLocalEulerAngles(Vector3(0, 180, 0));
    Initial_Rot = transform()->localEulerAngles();
}

// A target without a TargetPrefab counts as not destroyed, so its program can still run.
bool TargetAnimation::Destroyed() const {
    const auto* prefab = GetComponent<TargetPrefab>();
    return prefab && prefab->Shooted;
}

}  // namespace qf
