#include "game/targets/TargetServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/data/DataManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/audio/AudioManager.h"
#include "game/runtime/ConfigureManager.h"
#include "game/services/VibratorManager.h"
#include "game/targets/TargetPrefab.h"
#include "game/world/WorldManager.h"

namespace qf {
namespace {
TargetServices* installed = nullptr;
}  // namespace

TargetServices& TargetServices::Get() {
    static TargetServices defaults;
    return installed ? *installed : defaults;
}

void TargetServices::Install(TargetServices* services) { installed = services; }

Transform* TargetServices::TargetParent(Scene& scene) {
    if (DataManager* data = DataManager::_inst.get(); data && data->TargetParent) return data->TargetParent->transform();
    GameObject* parent = scene.FindByName("TargetParent");
    return parent ? parent->transform() : nullptr;
}

GameObject* TargetServices::ChipsFor(const std::string& targetName) {
    DataManager* data = DataManager::_inst.get();
    return data ? data->GetChipsByTargetName(targetName) : nullptr;
}

float TargetServices::ChipsBoomPower() { return ConfigureManager::Current().ChipsBoomPower; }

void TargetServices::OneTargetCreate(TargetPrefab& target) {
    GameManager* gm = GameManager::_inst.get();
    if (!gm) return;
    gm->TargetList.emplace_back(&target);
    gm->OneTargetCreate();
}

void TargetServices::OneTargetDead() {
    if (GameManager* gm = GameManager::_inst.get()) gm->OneTargetDead();
}

int* TargetServices::TargetRange() {
    GameManager* gm = GameManager::_inst.get();
    return gm ? &gm->TargetRange : nullptr;
}

bool TargetServices::IsEdit() {
    const UIManager* ui = UIManager::_inst.get();
    return ui && ui->IsEdit;
}

void TargetServices::PlayCue(int cue) {
    if (AudioManager* audio = AudioManager::_inst.get()) audio->CreateAudio(static_cast<AudioEnum>(cue));
}

void TargetServices::Vibrate(int milliseconds) {
    if (VibratorManager* vibrator = Singleton<VibratorManager>::Instance()) vibrator->Vibrator(milliseconds);
}

Color TargetServices::WorldColor() {
    const WorldManager* world = WorldManager::_inst.get();
    return world ? world->WorldColor : Color::White();
}

}  // namespace qf
