/*
 * Restarts an animation and a sound on request, then turns the Animator off again once its clip
 * has run through. Either component may be missing.
 */
#include "ClickPlay.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace qf {

void ClickPlay::Reflect(FieldVisitor& v) {
    v.Field("state", state);
    v.Field("plays", plays);
    v.Method("Play", this, &ClickPlay::Play);
    v.Method("playing", this, &ClickPlay::playing);
}

void ClickPlay::Play() {
    if (Animator* animator = GetComponent<Animator>()) {
        // An explicit time of 0 restarts the clip even if this state is already playing.
        animator->Play(state, -1, 0.0f);
        animator->SetEnabled(true);
    }
    if (AudioSource* sound = GetComponent<AudioSource>()) sound->Play();
    ++plays;
}

bool ClickPlay::playing() const {
    const Animator* animator = GetComponent<Animator>();
    return animator && animator->enabled() && animator->normalizedTime() < 1.0f;
}

void ClickPlay::Update() {
    // The pose of the clip's end stays once the animator stops.
    Animator* animator = GetComponent<Animator>();
    // The normalized time of a looping clip passes 1 too, so such a clip also stops after one
    // pass.
    if (animator && animator->enabled() && animator->normalizedTime() >= 1.0f) animator->SetEnabled(false);
}

QF_REGISTER_COMPONENT(ClickPlay);

}  // namespace qf
