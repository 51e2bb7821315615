/*
 * Starts one duel through the menu's own handlers, then follows it by comparing the fighters'
 * arrow counts from one Step to the next. Start must succeed first, because it stores the counts
 * that Step compares with. A changed count means a shot has been scored, and the scores are then
 * read from GameManager's fighter data. PlayerScored describes the latest Step only, so it has to
 * be read before the next one.
 */
#include "game/autoplay/AutoPlayDuel.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/data/DuelSettings.h"
#include "game/data/SaveManager.h"
#include "game/match/AIPlayer.h"
#include "game/match/DialogBox.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVPFightPanel.h"
#include "game/shooting/Arrow.h"
#include "game/menus/DuelEntry.h"
#include "game/targets/TargetPrefab.h"
#include <ostream>
#include <vector>

namespace qf {
namespace {

DuelEntry* Entry() {
    const UIManager* ui = UIManager::_inst.get();
    if (!ui || !ui->Ga_UIMainMenuPanel) return nullptr;
    static std::vector<DuelEntry*> found;
    // The vector is static to reuse its storage, so finds from an earlier call are cleared first.
    found.clear();
    ui->Ga_UIMainMenuPanel->GetComponentsInChildren(found, true);
    return found.empty() ? nullptr : found.front();
}

DialogBox* Box() {
    if (!UIManager::_inst) return nullptr;
    Transform* box = UIManager::_inst->transform()->Find("DialogBox");
    return box ? box->gameObject()->GetComponent<DialogBox>() : nullptr;
}

}  // namespace

bool AutoPlayDuel::Start() {
    // Set before any check, so a refused duel also counts as played.
    played_ = true;
    DuelEntry* entry = Entry();
    DialogBox* box = Box();
    GameManager* gm = GameManager::_inst.get();
    if (!entry || !box || !gm) {
        out_ << "duel: there is no Duel button to tap\n";
        return false;
    }
    const DuelSettings duel = DuelSettings::Load();
    entry->OnClick();
    box->Type_A_BtnClick(box->Btn_A ? box->Btn_A->gameObject() : nullptr);  // START, or OK on a refusal
    // The handlers return no result, so the start is judged by the game's state: PVP mode, with a
    // fight panel whose match is not already finished.
    if (gm->gameType != GameType::PVP || !UIPVPFightPanel::_inst || UIPVPFightPanel::_inst->GameFinish) {
        const SaveManager* save = SaveManager::_inst.get();
        out_ << "duel: not started ("
             << (save && save->playerData.NowHP() < duel.entryEnergy ? "not enough energy" : "no duel to be had")
             << ")\n";
        return false;
    }
    out_ << "duel: " << duel.arrows << " arrows each against " << duel.aiName << ", entry " << duel.entryEnergy
         << " energy\n";
    // Taken after the match is set up, so the first Step does not mistake the dealt arrows for a
    // shot. With 5 arrows, the change from 5 to 4 is shot 1.
    playerArrows_ = gm->FighterDataPlayer1.Arrow;
    aiArrows_ = gm->FighterDataPlayer2.Arrow;
    aiShots_ = 0;
    reported_ = false;
    return true;
}

bool AutoPlayDuel::PlayerHasArrows() const {
    const GameManager* gm = GameManager::_inst.get();
    return gm && gm->FighterDataPlayer1.Arrow > 0;
}

int AutoPlayDuel::Points() {
    const GameManager* gm = GameManager::_inst.get();
    return gm ? gm->FighterDataPlayer1.AllScore : 0;
}

bool AutoPlayDuel::Step() {
    playerScored_ = false;
    const GameManager* gm = GameManager::_inst.get();
    const UIPVPFightPanel* panel = UIPVPFightPanel::_inst.get();
    if (!gm || !panel) return false;
    const FighterData& you = gm->FighterDataPlayer1;
    const FighterData& ai = gm->FighterDataPlayer2;
    if (you.Arrow != playerArrows_) {
        playerArrows_ = you.Arrow;
        playerScored_ = true;
    }
    // This must run before aiTarget_ is refreshed below, since the AI may already have chosen its
    // next target when the score arrives.
    if (ai.Arrow != aiArrows_) {
        aiArrows_ = ai.Arrow;
        out_ << "duel AI shot " << ++aiShots_ << ": " << (aiTarget_.empty() ? "nothing" : aiTarget_) << " scored "
             << ai.NowScore << "\n";
    }
    const AIPlayer* archer = AIPlayer::_inst.get();
    const TargetPrefab* aimed = archer ? archer->NowChooseTarget.get() : nullptr;
    // The name is frozen while the AI's arrow is in flight, so it still tells what that arrow was
    // aimed at.
    if (archer && !(archer->NowArrow && archer->NowArrow->arrowState == ArrowState::Shoot))
        aiTarget_ = aimed ? aimed->gameObject()->name() : "";
    // GameFinish stays set while the panel remains on screen; reported_ keeps the result to one
    // line.
    if (panel->GameFinish && !reported_) {
        reported_ = true;
        const std::string winner = you.AllScore > ai.AllScore   ? you.Name + " win"
                                   : you.AllScore < ai.AllScore ? ai.Name + " wins"
                                                                : "a draw";
        out_ << "duel result: " << you.Name << " " << you.AllScore << ", " << ai.Name << " " << ai.AllScore << ": "
             << winner << ", " << you.GetMoney << " coins\n";
        out_.flush();
    }
    return panel->gameObject()->activeInHierarchy();
}

}  // namespace qf
