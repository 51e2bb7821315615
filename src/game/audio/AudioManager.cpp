/*
 * Plays and stops cues by creating and destroying child objects of the manager, so the children
 * themselves are the list that Stop searches. CreateAudio is the way in: it either books a timer
 * that calls it again, or goes straight to Play or Stop. Play sets BGM and Update reads it to keep
 * the music's volume in step with the setting.
 */
#include "game/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/tween/Timers.h"
#include "game/data/DataManager.h"
#include "game/data/SaveManager.h"

namespace qf {

QF_REGISTER_COMPONENT(AudioManager);

namespace {
// Without a SaveManager the switch counts as on.
bool MusicOn() {
    const SaveManager* save = SaveManager::_inst.get();
    return !save || save->Setting_Music;
}
bool SoundOn() {
    const SaveManager* save = SaveManager::_inst.get();
    return !save || save->Setting_Sound;
}
}  // namespace

void AudioManager::Awake() { _inst = this; }

void AudioManager::CreateAudio(AudioEnum audioEnum, bool Des, float wait_time) {
    if (wait_time != 0.0f) {
        // The callback uses the default wait of 0, so the second pass plays at once instead of
        // booking another timer.
        Timers::After(this, wait_time, [this, audioEnum] { CreateAudio(audioEnum); });
        return;
    }
    if (Des) Stop(audioEnum);
    else Play(audioEnum);
}

void AudioManager::PlayCue(AudioEnum cue, float waitTime) {
    if (AudioManager* audio = _inst.get()) audio->CreateAudio(cue, false, waitTime);
}

void AudioManager::StopCue(AudioEnum cue) {
    if (AudioManager* audio = _inst.get()) audio->CreateAudio(cue, true);
}

void AudioManager::Stop(AudioEnum audioEnum) {
    const std::string name = AudioCueName(audioEnum);
    for (Transform* child : transform()->children()) {
        GameObject* sound = child->gameObject();
        // A sound already being destroyed is passed over, so two stops in a row end two sounds of
        // the cue.
        if (sound->name() != name || sound->isDestroying()) continue;
        if (auto* source = sound->GetComponent<AudioSource>()) source->Stop();
        Destroy(sound);
        return;
    }
}

void AudioManager::Play(AudioEnum audioEnum) {
    const AudioCue cue = AudioCueOf(audioEnum);
    GameObject* sound = gameObject()->scene()->CreateGameObject(AudioCueName(audioEnum), transform());
    const bool looping = cue.kind != AudioKind::OneShot;
    // Music that is switched off still plays, at volume 0, so Update only has to raise the volume
    // to bring it back.
    const bool audible = cue.kind == AudioKind::Music ? MusicOn() : SoundOn();
    auto* source = sound->AddComponent<AudioSource>();
    const DataManager* data = DataManager::_inst.get();
    // Without a DataManager the clip is null, yet the named object is still made and Stop can find
    // it.
    source->SetClip(data ? data->GetAudioByEnum(cue.clip) : nullptr);
    source->SetLoop(looping);
    source->SetVolume(audible ? 1.0f : 0.0f);
    source->Play();
    if (cue.kind == AudioKind::Music) {
        if (GameObject* old = BGM.get(); old && old != sound) {
            if (auto* playing = old->GetComponent<AudioSource>()) playing->Stop();
            Destroy(old);
        }
        BGM = sound;
    } else if (cue.kind == AudioKind::OneShot) {
        Destroy(sound, kOneShotSeconds);
    }
}

void AudioManager::Update() {
    if (!BGM) return;
    if (auto* source = BGM->GetComponent<AudioSource>()) source->SetVolume(MusicOn() ? 1.0f : 0.0f);
}

void AudioManager::Reflect(FieldVisitor& v) {
    v.Field("BGM", BGM);
    v.Method("CreateAudio", this, &AudioManager::CreateAudio);
}

}  // namespace qf
