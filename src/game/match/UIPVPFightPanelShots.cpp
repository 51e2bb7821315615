// The duel panel's shots: each fighter's finished shot, its banner sliding in from that fighter's
// side, the arrow counts, and the end once both fighters are out of arrows.
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/AIPlayer.h"
#include "game/match/GameManager.h"
#include "game/match/UIPVPFightPanel.h"
#include "game/match/UIWidgets.h"
#include "game/shooting/Player.h"

namespace qf {
namespace {

// Books finished shots and decides what follows. Both handlers take the arrow and add the points
// through Count, then show the banner; the player's handler stands the rig down after the last
// arrow, while the AI's picks a target and shoots again. Whichever handler finds both fighters
// without arrows calls GotoGameFinish.
constexpr float kBackgroundTravel = 400.0f;
constexpr float kTextTravel = 800.0f;
constexpr float kSlideTime = 0.5f;

// A miss costs an arrow too. With 3 arrows and 20 points, a shot of 8 leaves 2 arrows and 28
// points.
void Count(FighterData& fighter, int score) {
    fighter.Arrow -= 1;
    fighter.NowScore = score;
    fighter.AllScore += score;
}

}  // namespace

void UIPVPFightPanel::GetScoreByPlayer1(int score) {
    GameManager* gm = GameManager::_inst.get();
    if (GameFinish || !gm) return;
    Count(gm->FighterDataPlayer1, score);
    ShowBanner(true, score);
    Player* rig = Player::_inst.get();
    if (rig) rig->playerState = PlayerState::Stay;
    if (gm->FighterDataPlayer1.Arrow > 0) return;
    // The player cannot shoot again, so the rig goes even while the AI still has arrows.
    if (rig) rig->gameObject()->SetActive(false);
    if (gm->FighterDataPlayer2.Arrow < 1) {
        GotoGameFinish();
        return;
    }
    UIWidgets::SetText(TxtPVPMessage, "Out of arrows! Waiting for " + gm->FighterDataPlayer2.Name + "...");
}

void UIPVPFightPanel::GetScoreByPlayer2(int score) {
    GameManager* gm = GameManager::_inst.get();
    if (GameFinish || !gm) return;
    Count(gm->FighterDataPlayer2, score);
    ShowBanner(false, score);
    AIPlayer* ai = AIPlayer::_inst.get();
    // The new target is chosen before Shoot is called below.
    if (ai) ai->NewSearchTarget();
    // The AI being out is not enough: the player may go on until the arrows or the clock run out.
    if (gm->FighterDataPlayer2.Arrow < 1 && gm->FighterDataPlayer1.Arrow < 1) {
        GotoGameFinish();
        return;
    }
    if (gm->FighterDataPlayer2.Arrow > 0) {
        if (ai) ai->Shoot();
    } else {
        UIWidgets::SetText(TxtPVPMessage, gm->FighterDataPlayer2.Name + " is out of arrows!");
    }
}

void UIPVPFightPanel::ShowBanner(bool player1, int score) {
    const Ref<Image>& background = player1 ? Img_GetScoreBG1 : Img_GetScoreBG2;
    const Ref<Text>& label = player1 ? Txt_GetScore1 : Txt_GetScore2;
    // Fighter 1's banner comes from the left, fighter 2's from the right.
    const float side = player1 ? -1.0f : 1.0f;
    UIWidgets::SetText(label, score == 0 ? "Miss" : std::to_string(score));

    GameObject* text = UIWidgets::ObjectOf(label);
    if (text) {
        // A slide left from this fighter's previous shot would otherwise pull against the new one.
        Tweens::Kill(text);
        text->SetActive(true);
        const Vector3 home = Home(text);
        // The label enters from the side opposite its background: for fighter 1 it starts at home
        // + 800, the background at home - 400.
        text->transform()->SetLocalPosition(home - Vector3(side * kTextTravel, 0, 0));
        Tweens::LocalMove(text->transform(), home, kSlideTime);
        UIWidgets::SetAlpha(label.get(), 0);
        UIWidgets::FadeTo(label.get(), 1.0f, kSlideTime);
    }
    GameObject* bg = UIWidgets::ObjectOf(background);
    if (!bg) return;
    Tweens::Kill(bg);
    bg->SetActive(true);
    const Vector3 home = Home(bg);
    Transform* t = bg->transform();
    t->SetLocalPosition(home + Vector3(side * kBackgroundTravel, 0, 0));
    Ref<UIPVPFightPanel> self(this);
    // Half a second in, half a second at rest and half a second out: 1.5 seconds in all. Only the
    // background slides out; the label stays at home until both are hidden.
    Tweens::LocalMove(t, home, kSlideTime).OnComplete([self, t, home, side, player1] {
        Tweens::LocalMove(t, home + Vector3(side * kBackgroundTravel, 0, 0), kSlideTime)
            .SetDelay(0.5f)
            .OnComplete([self, player1] {
                if (!self) return;
                UIWidgets::Show(player1 ? self->Img_GetScoreBG1 : self->Img_GetScoreBG2, false);
                UIWidgets::Show(player1 ? self->Txt_GetScore1 : self->Txt_GetScore2, false);
            });
    });
}

}  // namespace qf
