// The match controller's duel start: the field of the duel's settings, the two fighters, the
// cameras and the rig, the duel panel and the AI archer.
#include "game/match/GameManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "game/audio/AudioManager.h"
#include "game/data/DuelSettings.h"
#include "game/match/AIPlayer.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/match/UIPVPFightPanel.h"
#include "game/shooting/Player.h"
#include "game/world/WorldManager.h"

namespace qf {
namespace {

void StartFighter(FighterData& fighter, int arrows) {
    fighter.Arrow = arrows;
    fighter.NowScore = 0;
    fighter.AllScore = 0;
    fighter.GetMoney = 0;
}

}  // namespace

bool GameManager::GameStart_PVP(const DuelSettings& duel) {
    if (!duel.field) {
        Log::Error("GameStart_PVP: the duel has no field to be shot on; no duel");
        return false;
    }
    UIManager* ui = UIManager::_inst.get();
    UIPVPFightPanel* panel = UIPVPFightPanel::_inst.get();
    if (!panel && ui && ui->Ga_UIPVPFightPanel) {
        // Placed on the UI root but never shown yet: it wakes when it first shows.
        ui->Ga_UIPVPFightPanel->SetActive(true);
        panel = ui->Ga_UIPVPFightPanel->GetComponent<UIPVPFightPanel>();
    }
    if (!panel && ui && ui->Prefab_UIPVPFightPanel) {
        if (GameObject* made = CreateMatchPanel(ui->Prefab_UIPVPFightPanel)) {
            ui->Ga_UIPVPFightPanel = made;
            panel = made->GetComponent<UIPVPFightPanel>();
        }
    }
    if (!panel) {
        Log::Error("GameStart_PVP: there is no duel panel (UIPVPFightPanel) to run the duel");
        return false;
    }

    DuelStage = duel.field;
    const StageData& field = *DuelStage;
    PrepareMatch(field, GameType::PVP);
    AudioManager::PlayCue(AudioEnum::匹配成功音效);
    if (UIPVEFightPanel* pve = UIPVEFightPanel::_inst.get()) pve->gameObject()->SetActive(false);

    StartFighter(FighterDataPlayer1, duel.arrows);
    StartFighter(FighterDataPlayer2, duel.arrows);
    FighterDataPlayer2.Name = duel.aiName;
    FighterDataPlayer2.Face = Resources::Load<Sprite>(duel.aiFace);
    if (!FighterDataPlayer2.Face) Log::Error("GameStart_PVP: there is no portrait \"" + duel.aiFace + "\" for the AI archer");
    if (AIPlayer* ai = AIPlayer::_inst.get()) {
        ai->StopFight();
        ai->Skill = duel.ai;
    } else {
        Log::Error("GameStart_PVP: there is no AI archer (AIPlayer) in the scene; fighter 2 will not shoot");
    }
    panel->WinCoins = duel.winCoins;
    panel->DrawCoins = duel.drawCoins;

    Log::Info("duel: " + std::to_string(duel.arrows) + " arrows each against " + duel.aiName);
    // Both fighters shoot from the player's stand: the player through the main and aim cameras, the
    // AI without a camera of its own. The rig waits for the ready-go banner.
    BuildField(field, StageKind::Arrow);

    panel->gameObject()->SetActive(true);
    panel->transform()->SetLocalScale(Vector3(1));
    panel->PVPStart();
    if (ui) ui->FMP_ShowReadyGo();
    return true;
}

}  // namespace qf
