#pragma once
// Turns a cue into a playing sound. Each call makes a new sound object under this manager, named
// like the cue's member ("拉弓音效3"), with one audio source holding the cue's clip:
//   music        looping, at most one (the new one replaces BGM), volume by the music switch, which
//                is applied every frame so switching music off or on takes effect at once;
//   looping      kept until a stop of the same cue (only 拉弓音效3);
//   one-shot     destroyed 5 s after it started.
// Effects take the sound switch when they start. Callers only play a cue, play it after a delay,
// or stop it:
//
//   AudioManager::_inst->CreateAudio(AudioEnum::拉弓音效3);            // play
//   AudioManager::_inst->CreateAudio(AudioEnum::拉弓音效3, true);      // stop one of them
//   AudioManager::_inst->CreateAudio(AudioEnum::人声_5分, false, 0.5f); // play in 0.5 s
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/audio/AudioEnum.h"

namespace qf {

class AudioManager : public Component {
    QF_COMPONENT(AudioManager)
public:
    static inline Ref<AudioManager> _inst;
    static constexpr float kOneShotSeconds = 5.0f;

    Ref<GameObject> BGM;  // the sound object of the music playing now

    void CreateAudio(AudioEnum audioEnum, bool Des = false, float wait_time = 0.0f);
    // The same through the scene's cue player, when there is one: play `cue` (after `waitTime`),
    // or stop one of them.
    static void PlayCue(AudioEnum cue, float waitTime = 0.0f);
    static void StopCue(AudioEnum cue);

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Play(AudioEnum audioEnum);
    void Stop(AudioEnum audioEnum);
};

}  // namespace qf
