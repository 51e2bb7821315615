#pragma once
// Plays animation clips on an object and its children, one state at a time.
//
//     "Animator": { "states": [ { "name": "Idle", "clip": "bow_idle" },
//                               { "name": "Draw", "clip": "bow_draw", "speedParameter": "DrawSpeed" } ],
//                   "floats": { "DrawSpeed": 1 }, "bools": { "Aiming": false } }
//
//     animator->SetFloat("DrawSpeed", 2.0f);
//     animator->Play("Draw");                 // from the start, unless already in "Draw"
//     animator->Play("Draw", -1, 0.5f);       // from half-way
//     if (animator->GetCurrentAnimatorStateInfo().normalizedTime >= 1.0f) ...
//
// Every frame (after Update, before LateUpdate) the normalized time grows by
//     game frame time x speed x state speed x speed parameter / clip length
// and is never clamped: played backward past the start it goes below 0, forward past the end
// above 1. The pose is sampled at that time clamped to [0, 1] (wrapped for looping clips). A
// disabled animator, or one on an inactive object, neither advances nor changes the pose. The
// "defaultState" (or else the first state) is entered at time 0 when nothing was played.
#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace qf {

class Scene;
class Transform;

class Animator : public Component {
    QF_COMPONENT(Animator)
public:
    Animator();
    ~Animator() override;
    void Reflect(FieldVisitor& v) override;

    // Without a time: starts the state at 0 unless it is already the current one. `layer` is -1 or
    // 0 (one layer). An unknown state writes an error line and changes nothing.
    void Play(const std::string& state) { Play(state, -1, kKeepTime); }
    void Play(const std::string& state, int layer) { Play(state, layer, kKeepTime); }
    void Play(const std::string& state, int layer, float normalizedTime);
    bool HasState(const std::string& state) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    float normalizedTime() const { return normalizedTime_; }
    // "" when no state is playing.
    const std::string& currentStateName() const;

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    // Poses the objects at the current state's current time now, without advancing it (what the
    // next Animation step would show at speed 0); nothing while no state is playing.
    void Sample();

    // Parameters are declared in the "floats" and "bools" fields; an undeclared name writes a
    // warning line (get returns 0 / false, set changes nothing).
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;

    const std::vector<AnimatorState>& states() const { return states_; }
    void AddState(AnimatorState state);

    // The Animation frame step: advances and poses every enabled animator of the scene.
    static void AdvanceAll(Scene& scene, float deltaTime);

private:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    void Advance(float deltaTime);
    void Bind();
    void ApplyPose();
    int IndexOf(const std::string& state) const;
    float Multiplier(const AnimatorState& s) const;

    std::vector<AnimatorState> states_;
    std::string defaultState_;
    float speed_ = 1.0f;
    std::map<std::string, float> floats_;
    std::map<std::string, bool> bools_;

    int current_ = -1;
    float normalizedTime_ = 0.0f;
    bool bindingDirty_ = true;
    std::vector<Ref<Transform>> bound_;  // per track of the current clip
};

}  // namespace qf
