/*
 * Plays one state at a time and writes the pose of its clip to the transforms under the animator.
 * AdvanceAll walks the list of live animators and calls Advance on the active ones of a scene;
 * Advance moves the normalized time, and ApplyPose samples each track and sets its target. Looking
 * up targets by path is done by Bind and kept in bound_, so whatever changes the current state or
 * the list of states must set bindingDirty_. Play only selects the state and time; the pose
 * follows with the next Advance or Sample.
 */
#include "engine/animation/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include <algorithm>
#include <cmath>

namespace qf {

QF_REGISTER_COMPONENT(Animator);

namespace {
// Every live animator; the frame step picks those of the scene it runs for.
std::vector<Animator*>& Live() {
    static std::vector<Animator*> live;
    return live;
}
}  // namespace

void AnimatorState::Reflect(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("clip", clip);
    v.Field("speed", speed);
    v.Field("speedParameter", speedParameter);
}

Animator::Animator() { Live().push_back(this); }

Animator::~Animator() {
    auto& live = Live();
    // The list holds raw pointers, so an animator has to leave it before its memory goes.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void Animator::Reflect(FieldVisitor& v) {
    v.Field("states", states_);
    v.Field("defaultState", defaultState_);
    v.Field("speed", speed_);
    v.Field("floats", floats_);
    v.Field("bools", bools_);
    // Play is overloaded, so the casts choose which version each name calls.
    v.Method("Play", this, static_cast<void (Animator::*)(const std::string&)>(&Animator::Play));
    v.Method("PlayAt", this, static_cast<void (Animator::*)(const std::string&, int, float)>(&Animator::Play));
    v.Method("SetFloat", this, &Animator::SetFloat);
    v.Method("GetFloat", this, &Animator::GetFloat);
    v.Method("SetBool", this, &Animator::SetBool);
    v.Method("GetBool", this, &Animator::GetBool);
    v.Method("normalizedTime", this, &Animator::normalizedTime);
    v.Method("currentStateName", this, &Animator::currentStateName);
    if (v.isReading() && v.wasRead("states")) {
        // A newly read list may be shorter than the old one. An index past its end is reset to -1,
        // which makes the next Advance begin at the default state.
        if (current_ >= static_cast<int>(states_.size())) current_ = -1;
        bindingDirty_ = true;
    }
}

void Animator::AddState(AnimatorState state) {
    states_.push_back(std::move(state));
    bindingDirty_ = true;
}

int Animator::IndexOf(const std::string& state) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == state) return static_cast<int>(i);
    return -1;
}

bool Animator::HasState(const std::string& state) const { return IndexOf(state) >= 0; }

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    const std::string owner = gameObject() ? gameObject()->name() : "?";
    // Both -1 and 0 mean the single layer there is.
    if (layer != -1 && layer != 0) {
        Log::Error("Animator on '" + owner + "' has one layer; layer " + std::to_string(layer) + " does not exist");
        return;
    }
    const int index = IndexOf(state);
    if (index < 0) {
        Log::Error("Animator on '" + owner + "' has no state named '" + state + "'");
        return;
    }
    // Negative infinity stands for "no time given": a state that is already current then carries
    // on undisturbed, and another one starts at 0. A finite time always repositions the clip.
    if (std::isinf(normalizedTime) && normalizedTime < 0) {
        if (index == current_) return;
        normalizedTime = 0.0f;
    }
    if (index != current_) bindingDirty_ = true;
    current_ = index;
    normalizedTime_ = normalizedTime;
}

const std::string& Animator::currentStateName() const {
    // The result is a reference, so the empty name has to outlive the call.
    static const std::string none;
    return current_ < 0 ? none : states_[static_cast<size_t>(current_)].name;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    if (current_ < 0) return info;
    const AnimatorState& s = states_[static_cast<size_t>(current_)];
    info.name = s.name;
    info.normalizedTime = normalizedTime_;
    // A state without a clip reports a length of 1 second, the same length Advance uses for it.
    info.length = s.clip ? s.clip->length() : 1.0f;
    info.loop = s.clip && s.clip->loop();
    return info;
}

void Animator::SetFloat(const std::string& name, float value) {
    auto it = floats_.find(name);
    // Parameters must already exist, for example from the serialized "floats"; setting an unknown
    // name warns and does not create it.
    if (it == floats_.end()) {
        Log::Warning("Animator on '" + (gameObject() ? gameObject()->name() : std::string("?")) +
                     "' has no float parameter '" + name + "'");
        return;
    }
    it->second = value;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    if (it == floats_.end()) {
        Log::Warning("Animator on '" + (gameObject() ? gameObject()->name() : std::string("?")) +
                     "' has no float parameter '" + name + "'");
        return 0.0f;
    }
    return it->second;
}

void Animator::SetBool(const std::string& name, bool value) {
    auto it = bools_.find(name);
    if (it == bools_.end()) {
        Log::Warning("Animator on '" + (gameObject() ? gameObject()->name() : std::string("?")) +
                     "' has no bool parameter '" + name + "'");
        return;
    }
    it->second = value;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    if (it == bools_.end()) {
        Log::Warning("Animator on '" + (gameObject() ? gameObject()->name() : std::string("?")) +
                     "' has no bool parameter '" + name + "'");
        return false;
    }
    return it->second;
}

float Animator::Multiplier(const AnimatorState& s) const {
    if (s.speedParameter.empty()) return 1.0f;
    auto it = floats_.find(s.speedParameter);
    // A missing parameter leaves the speed unchanged, without the warning GetFloat would log every
    // frame.
    return it == floats_.end() ? 1.0f : it->second;
}

void Animator::Bind() {
    // Cleared first, so a path that cannot be found is warned about once per binding and not on
    // every frame.
    bindingDirty_ = false;
    bound_.clear();
    if (current_ < 0) return;
    const AnimatorState& s = states_[static_cast<size_t>(current_)];
    if (!s.clip) return;
    for (const AnimationTrack& track : s.clip->tracks()) {
        Transform* target = track.path.empty() ? transform() : transform()->Find(track.path);
        if (!target)
            Log::Warning("Animator on '" + gameObject()->name() + "': clip '" + s.clip->name() + "' animates '" +
                         track.path + "', which is not under it");
        // Null targets are stored too, since ApplyPose pairs bound_[i] with track i; leaving one
        // out would shift all later tracks onto the wrong objects.
        bound_.emplace_back(target);
    }
}

void Animator::Advance(float deltaTime) {
    // Nothing has been played yet: the default state starts, or the first one if the default is
    // unnamed or unknown.
    if (current_ < 0) {
        if (states_.empty()) return;
        const int start = defaultState_.empty() ? 0 : IndexOf(defaultState_);
        current_ = start < 0 ? 0 : start;
        normalizedTime_ = 0.0f;
        bindingDirty_ = true;
    }
    const AnimatorState& s = states_[static_cast<size_t>(current_)];
    const float length = s.clip && s.clip->length() > 0 ? s.clip->length() : 1.0f;
    // Dividing by the length turns seconds into a share of the clip: 0.1 s at state speed 2 and
    // the other factors 1, on a 0.5 s clip, adds 0.4. The sum is not wrapped here, so it goes on
    // counting past 1.
    normalizedTime_ += deltaTime * speed_ * s.speed * Multiplier(s) / length;
    ApplyPose();
}

// Applies the pose for the present time without moving it on; does nothing until a state is
// current.
void Animator::Sample() {
    if (current_ < 0 || current_ >= static_cast<int>(states_.size())) return;
    ApplyPose();
}

void Animator::ApplyPose() {
    if (bindingDirty_) Bind();
    const AnimatorState& s = states_[static_cast<size_t>(current_)];
    if (!s.clip) return;
    // A looping clip keeps only the fraction, so 2.25 gives 0.25 and -0.25, reached by playing
    // backwards, gives 0.75. Other clips hold their first or last pose outside 0 to 1.
    const float t = s.clip->loop() ? normalizedTime_ - std::floor(normalizedTime_) : math::Clamp01(normalizedTime_);
    const float seconds = t * s.clip->length();
    const auto& tracks = s.clip->tracks();
    for (size_t i = 0; i < tracks.size() && i < bound_.size(); ++i) {
        Transform* target = bound_[i].get();
        if (!target) continue;
        const AnimationTrack& track = tracks[i];
        switch (track.property) {
            case AnimatedProperty::Position: target->SetLocalPosition(track.EvaluateVector(seconds)); break;
            case AnimatedProperty::Rotation: target->SetLocalRotation(track.EvaluateRotation(seconds)); break;
            case AnimatedProperty::Scale: target->SetLocalScale(track.EvaluateVector(seconds)); break;
        }
    }
}

void Animator::AdvanceAll(Scene& scene, float deltaTime) {
    // The loop walks the live list itself, so nothing called from Advance may create or destroy an
    // Animator.
    for (Animator* a : Live()) {
        GameObject* go = a->gameObject();
        if (go && go->scene() == &scene && a->isActiveAndEnabled()) a->Advance(deltaTime);
    }
}

}  // namespace qf
