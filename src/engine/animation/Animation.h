#pragma once
// Animation: keyframed clips from assets/animations and the Animator that plays them by state.
//
//     auto* animator = bow->AddComponent<Animator>();
//     animator->AddState({"Draw", Resources::Load<AnimationClip>("bow_draw")});
//     animator->Play("Draw");
//     // each frame's Animation step moves "Hand/String" etc. under the bow
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
