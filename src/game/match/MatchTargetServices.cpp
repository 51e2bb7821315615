/*
 * Forwards each question a target asks to the live singleton that knows the answer, and falls back
 * to a neutral answer (nothing done, null, false or white) while that singleton does not exist.
 */
#include "game/match/MatchTargetServices.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/targets/TargetPrefab.h"
#include "game/world/WorldManager.h"

namespace qf {
namespace {
MatchTargetServices answers;
const ServiceSlot<TargetServices>::Provider provider(answers);
}  // namespace

void MatchTargetServices::OneTargetCreate(TargetPrefab& target) {
    GameManager* gm = GameManager::_inst.get();
    if (!gm) return;
    // The target is listed before the controller's own handler runs, so the handler already finds
    // it there.
    gm->TargetList.emplace_back(&target);
    gm->OneTargetCreate();
}

void MatchTargetServices::OneTargetDead() {
    if (GameManager* gm = GameManager::_inst.get()) gm->OneTargetDead();
}

int* MatchTargetServices::TargetRange() {
    GameManager* gm = GameManager::_inst.get();
    // Points into the controller itself, so a write through it changes the controller, and it must
    // not be kept longer than the controller lives.
    return gm ? &gm->TargetRange : nullptr;
}

bool MatchTargetServices::IsEdit() {
    const UIManager* ui = UIManager::_inst.get();
    return ui && ui->IsEdit;
}

Color MatchTargetServices::WorldColor() {
    const WorldManager* world = WorldManager::_inst.get();
    return world ? world->WorldColor : Color::White();
}

}  // namespace qf
