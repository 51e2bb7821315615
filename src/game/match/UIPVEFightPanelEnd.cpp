// The PVE panel's single end of a match: the result banner, a fade to black (dark red when a
// zombie arrived) and, behind it, the result screen.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/match/UIWidgets.h"
#include "game/shooting/Player.h"

namespace qf {
namespace {
constexpr Color kFadeBlack{0, 0, 0, 1};
constexpr Color kFadeDead{0.5f, 0, 0, 1};
constexpr float kFadeDelay = 1.0f;
constexpr float kFadeTime = 2.0f;

void ShowRig(bool show) {
    if (Player* rig = Player::_inst.get()) rig->gameObject()->SetActive(show);
}

// The full-screen cover the match end fades through.
Image* FadeImage() { return UIManager::_inst ? UIManager::_inst->WhitePanelImage() : nullptr; }
}  // namespace

void UIPVEFightPanel::GameEnd(const std::string& showMessage) {
    GameManager* gm = GameManager::_inst.get();
    if (!gm || !gm->OnceGameStart) return;
    gm->OnceGameStart = false;
    if (showMessage == "RUN") {
        AudioManager::PlayCue(AudioEnum::关卡结束音效);
        UIWidgets::Show(BtnReturnMenu, false);
        ShowRig(false);
        FadeToResult(kFadeBlack);
        return;
    }
    Timers::After(this, 0.1f, [this, showMessage] {
        AudioManager::PlayCue(AudioEnum::关卡结束音效);
        UIWidgets::Show(BtnReturnMenu, false);
        // The rig rests for the next match (AimReset(true) and more: a draw in progress is
        // dropped and its looping cue stops).
        if (Player* rig = Player::_inst.get()) rig->ResetToRest();
        Log::Info("showMessage:" + showMessage);
        if (UIManager::_inst) UIManager::_inst->FMP_ShowResult(showMessage);
        ShowRig(false);
        const GameManager* match = GameManager::_inst.get();
        const bool dead = StageType() == StageKind::Zombie && match && match->gameZombieState == GameZombieState::Dead;
        FadeToResult(dead ? kFadeDead : kFadeBlack);
    });
}

void UIPVEFightPanel::FadeToResult(const Color& colour) {
    Image* fade = FadeImage();
    if (!fade) {
        Timers::After(this, kFadeDelay + kFadeTime, [this] { ShowPVEResultPanel(); });
        return;
    }
    Tweens::Kill(fade);
    fade->gameObject()->SetActive(true);
    fade->color = Color(colour.r, colour.g, colour.b, 0);
    Ref<UIPVEFightPanel> self(this);
    UIWidgets::FadeTo(fade, 1.0f, kFadeTime).SetDelay(kFadeDelay).OnComplete([self, fade] {
        if (self) self->ShowPVEResultPanel();
        UIWidgets::FadeTo(fade, 0.0f, kFadeTime).OnComplete([fade] { fade->gameObject()->SetActive(false); });
    });
}

}  // namespace qf
