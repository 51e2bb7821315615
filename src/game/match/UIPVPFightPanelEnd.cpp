// The duel panel's single end: the winner and the prize on the result card, and the fade through
// the main menu's cover back to the main menu.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/data/SaveManager.h"
#include "game/match/AIPlayer.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVPFightPanel.h"
#include "game/match/UIWidgets.h"
#include "game/shooting/Player.h"

namespace qf {
namespace {
// Closes the duel once, whether the clock or the last arrow ended it. GotoGameFinish stops both
// fighters, has ShowResult pay and display the outcome, and then leaves the card readable before
// the cover fades in. BackToMenu swaps the panels while the cover is opaque, and the cover then
// fades out over the menu. GameFinish is the latch that the clock and the shot handlers share.
constexpr float kFadeDelay = 2.0f;
constexpr float kFadeIn = 1.0f;
constexpr float kFadeOut = 2.0f;
}  // namespace

void UIPVPFightPanel::GotoGameFinish() {
    if (GameFinish) return;
    // Set before anything else, so a score or clock tick arriving from here on finds the duel
    // closed.
    GameFinish = true;
    GameManager* gm = GameManager::_inst.get();
    if (gm) gm->OnceGameStart = false;
    if (AIPlayer* ai = AIPlayer::_inst.get()) ai->StopFight();
    if (Player* rig = Player::_inst.get()) {
        AudioManager::StopCue(AudioEnum::拉弓音效3);  // a draw held when the duel ended
        rig->AimReset(true);
        rig->gameObject()->SetActive(false);
    }
    // The time-up voice is for the clock alone; a duel that ran out of arrows still has time left
    // here.
    if (GameTime <= 0.0f) AudioManager::PlayCue(AudioEnum::人声_timeUp);
    ShowResult();

    Image* fade = UIManager::_inst ? UIManager::_inst->WhitePanelImage() : nullptr;
    Ref<UIPVPFightPanel> self(this);
    if (!fade) {
        // Without a cover the menu comes after 2 + 1 = 3 seconds, the moment at which the fade
        // would have been opaque.
        Timers::After(this, kFadeDelay + kFadeIn, [self] {
            if (self) self->BackToMenu();
        });
        return;
    }
    Tweens::Kill(fade);
    fade->gameObject()->SetActive(true);
    fade->color = Color(0, 0, 0, 0);
    UIWidgets::FadeTo(fade, 1.0f, kFadeIn).SetDelay(kFadeDelay).OnComplete([self, fade] {
        if (self) self->BackToMenu();
        // Fades the cover out even if the panel is gone, so the screen does not stay black. The
        // whole passage takes 2 + 1 + 2 = 5 seconds.
        UIWidgets::FadeTo(fade, 0.0f, kFadeOut).OnComplete([fade] { fade->gameObject()->SetActive(false); });
    });
}

void UIPVPFightPanel::ShowResult() {
    GameManager* gm = GameManager::_inst.get();
    if (!gm) return;
    FighterData& player = gm->FighterDataPlayer1;
    const FighterData& ai = gm->FighterDataPlayer2;
    const bool won = player.AllScore > ai.AllScore;
    const bool draw = player.AllScore == ai.AllScore;
    // At 30 to 25 with WinCoins at 300 the player gets 300; at 25 to 25 DrawCoins, and behind the
    // AI 0. The log, the coin sound and the prize line below all use this value.
    player.GetMoney = won ? WinCoins : draw ? DrawCoins : 0;
    if (SaveManager* save = SaveManager::_inst.get(); save && player.GetMoney > 0)
        save->SetPlayerMoney(save->playerData.PlayerMoney + player.GetMoney);
    Log::Info("duel result: " + std::to_string(player.AllScore) + " to " + std::to_string(ai.AllScore) + ", " +
              (won ? "won" : draw ? "drawn" : "lost") + ", " + std::to_string(player.GetMoney) + " coins");

    AudioManager::PlayCue(won ? AudioEnum::胜利音效 : draw ? AudioEnum::平局音效 : AudioEnum::失败音效);
    AudioManager::PlayCue(won ? AudioEnum::人声_win : draw ? AudioEnum::人声_draw : AudioEnum::人声_lose, 0.5f);
    if (player.GetMoney > 0) AudioManager::PlayCue(AudioEnum::获得金币音效, 1.0f);

    // Clears the stake or an out-of-arrows notice, which no longer applies beside the result.
    UIWidgets::SetText(TxtPVPMessage, "");
    UIWidgets::SetText(Txt_ResultTitle, won ? "YOU WIN!" : draw ? "DRAW" : "YOU LOSE");
    UIWidgets::SetText(Txt_ResultScore, std::to_string(player.AllScore) + " : " + std::to_string(ai.AllScore));
    UIWidgets::SetText(Txt_ResultPrize,
                       player.GetMoney > 0 ? "+" + std::to_string(player.GetMoney) + " coins" : "No coins");
    UIWidgets::Show(Ga_Result, true);
}

// Leaves Ga_Result switched on beneath the hidden panel; PVPStart hides it before the next duel.
void UIPVPFightPanel::BackToMenu() {
    gameObject()->SetActive(false);
    if (UIManager* ui = UIManager::_inst.get()) UIWidgets::Show(ui->Ga_UIMainMenuPanel, true);
    AudioManager::PlayCue(AudioEnum::背景音乐);
}

}  // namespace qf
