/*
 * Connects the shooting code to the match controller, the PVE panel, the UI root and the saved
 * settings. The single instances are looked up when a call runs and no pointer to them is kept, so
 * a missing one leads to a skipped action or a negative answer.
 */
#include "game/match/MatchShootingServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"

namespace qf {
namespace {
MatchShootingServices answers;
// Registers `answers` at start-up, which therefore has to be defined first.
const ServiceSlot<ShootingServices>::Provider provider(answers);
}  // namespace

void MatchShootingServices::SetTargetListPause() {
    if (GameManager* match = GameManager::_inst.get()) match->SetTargetListPause();
}

void MatchShootingServices::SetTargetListPlay() {
    if (GameManager* match = GameManager::_inst.get()) match->SetTargetListPlay();
}

void MatchShootingServices::SetLayer(GameObject& object, int layer) { GameManager::SetLayer(&object, layer); }

void MatchShootingServices::SetMatchCamerasEnabled(bool enabled) {
    GameManager* match = GameManager::_inst.get();
    if (!match) return;
    // The match controller shows its cameras by their objects, so they are hidden the same way.
    if (match->MainCamera) match->MainCamera->gameObject()->SetActive(enabled);
    if (match->AimCamera) match->AimCamera->gameObject()->SetActive(enabled);
}

// Points at the controller's own record, which the next GameStart_PVE replaces; copy whatever must
// outlast the stage. A duel's field is not reported here, since that lives in DuelStage.
const StageData* MatchShootingServices::NowStage() { return GameManager::CurrentStage(); }

bool MatchShootingServices::PveHud(int& nowArrows, float& gameTime) {
    UIPVEFightPanel* hud = UIPVEFightPanel::_inst.get();
    // Both outputs stay untouched on false, so the caller must test the result or set them
    // beforehand.
    if (!hud) return false;
    nowArrows = hud->NowArrows;
    gameTime = hud->GameTime;
    return true;
}

void MatchShootingServices::ReportPlayerScore(int score) {
    const GameManager* match = GameManager::_inst.get();
    if (!match) return;
    if (match->gameType == GameType::PVP) {
        Log::Error("the duel has no HUD to take the player's score of " + std::to_string(score));
        return;
    }
    // gameType is zero before the first match, so a score from a shot made then is dropped.
    if (match->gameType != GameType::PVE) return;
    if (UIPVEFightPanel* hud = UIPVEFightPanel::_inst.get()) hud->GetScore(score);
}

void MatchShootingServices::ReportAiScore(int score) {
    Log::Error("the duel has no HUD to take the AI archer's score of " + std::to_string(score));
}

bool MatchShootingServices::IsEdit() {
    UIManager* ui = UIManager::_inst.get();
    return ui && ui->IsEdit;
}

bool MatchShootingServices::NoBowInertia() {
    // Either switch is enough: the player's saved setting or the UI root's flag. With neither
    // object in the scene the answer is false and the bow keeps its inertia.
    const bool steadyAim = SaveManager::_inst && SaveManager::_inst->Setting_SteadyAim;
    return steadyAim || (UIManager::_inst && UIManager::_inst->GM_NoBowInertia);
}
bool MatchShootingServices::NoWind() { return UIManager::_inst && UIManager::_inst->GM_NoWind; }

void MatchShootingServices::Flash(Arrow& arrow) {
    if (UIManager* ui = UIManager::_inst.get()) ui->Flash(&arrow);
}

}  // namespace qf
