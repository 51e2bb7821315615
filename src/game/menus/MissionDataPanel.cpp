/*
 * Fills and animates the stage information panel, then starts the chosen stage from it. Open loads
 * the stage and leaves it in GameManager's NowStageData, and Play starts whatever is there, so
 * Open has to come first. Play charges one energy, fades the menu's cover to black, swaps the menu
 * for the stage behind it and fades the cover out. The fade-in handle is shared by the whole file,
 * so one start under way blocks another from any panel that uses these functions.
 */
#include "game/menus/MissionDataPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/data/DataManager.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIWidgets.h"
#include "game/menus/UIMainMenuPanel.h"

namespace qf {

namespace {

// Times are in seconds. Star i starts at 0.3 + 0.1 * i and takes 0.5, so the three begin at 0.3,
// 0.4 and 0.5 and end at 0.8, 0.9 and 1.0. kStarsRest is the local y where they stop.
constexpr float kGrow = 0.5f, kStarsAfter = 0.3f, kStarTime = 0.5f, kStarStep = 0.1f, kStarsRest = -50.0f;
constexpr float kCoverIn = 1.0f, kCoverOut = 2.0f;
TweenHandle fadeIn;  // the cover's fade to black of the stage start under way

void SetText(Text* t, const std::string& value) {
    if (t) t->text = value;
}

void Show(GameObject* go, bool show) {
    if (go) go->SetActive(show);
}

// The main menu's full-screen cover, also while the menu has not woken.
Image* Cover() {
    const UIMainMenuPanel* menu = UIMainMenuPanel::_inst.get();
    // Falls back to reading the component from the menu object itself, since _inst may still be
    // unset.
    if (!menu && UIManager::_inst && UIManager::_inst->Ga_UIMainMenuPanel)
        menu = UIManager::_inst->Ga_UIMainMenuPanel->GetComponent<UIMainMenuPanel>();
    return menu && menu->WhitePanel ? menu->WhitePanel->GetComponent<Image>() : nullptr;
}

void HideMainMenu() {
    if (UIManager::_inst) UIWidgets::Show(UIManager::_inst->Ga_UIMainMenuPanel, false);
}

}  // namespace

// Stages are keyed by their number as text, so stage 12 is looked up as "12". An empty entry
// counts as no stage, as does a missing DataManager.
bool MissionDataPanel::StageAvailable(int stage) {
    const DataManager* data = DataManager::_inst.get();
    if (!data) return false;
    const auto it = data->Dic_StageData.find(std::to_string(stage));
    return it != data->Dic_StageData.end() && !it->second.empty();
}

// A stage type outside the four kinds gives an empty message.
std::string MissionDataPanel::MissionText(int stageType, int arrows, int timeLimit) {
    switch (stageType) {
        case StageKind::Arrow: return "ACHIEVE THE TARGET SCORE WITH " + std::to_string(arrows) + " ARROWS";
        case StageKind::Zombie: return "STOP ZOMBIES!";
        case StageKind::Time: return "ACHIEVE THE TARGET SCORE WITHIN " + std::to_string(timeLimit) + " SECONDS";
        case StageKind::Animal: return "ACHIEVE THE TARGET SCORE WITH 5 ARROWS";
        default: return "";
    }
}

// True during the fade to black alone; it is false again while the cover fades out, and stays
// false for a start made without a cover.
bool MissionDataPanel::Starting() { return fadeIn.IsActive(); }

// ---- the panel -------------------------------------------------------------------------------------

void MissionDataPanel::Open(const Widgets& w, int stage, bool hard) {
    Show(w.panel, true);
    SetText(w.title, "LEVEL " + std::to_string(stage));
    Show(w.hard, hard);
    Show(w.normal, !hard);
    if (Image* marker = w.hard ? w.hard->GetComponent<Image>() : nullptr) marker->color = Color::White();

    // A stage number without a stage file is a stage that is not built yet: no record, no Play.
    std::optional<StageData> data;
    if (StageAvailable(stage) && DataManager::_inst) data = DataManager::_inst->ReadDataPrefab(std::to_string(stage));
    // Written even when data is empty. That clears the stage of an earlier Open, so Play cannot
    // start the previous one by mistake.
    if (GameManager* gm = GameManager::_inst.get()) gm->NowStageData = data;

    Text* message = nullptr;
    // Widgets has no handle for the message text, so it is found by name next to a marker; either
    // marker will do, as it only leads to the parent.
    if (GameObject* marker = w.hard ? w.hard : w.normal) {
        Transform* parent = marker->transform()->parent();
        Transform* t = parent ? parent->Find("Txt_Message") : nullptr;
        message = t ? t->gameObject()->GetComponent<Text>() : nullptr;
    }
    SetText(message, data ? MissionText(data->StageType, data->ArrowNumber, data->TimeLimit)
                          : "This stage is not available yet. Check back soon!");
    // The zeros are placeholders that never reach the screen: without data the loop below writes
    // "-" instead.
    const int thresholds[3] = {data ? data->Star1 : 0, data ? data->Star2 : 0, data ? data->Star3 : 0};
    const int coins[3] = {data ? data->Star1Coin : 0, data ? data->Star2Coin : 0, data ? data->Star3Coin : 0};
    for (int i = 0; i < 3; ++i) {
        SetText(w.thresholds[i], data ? std::to_string(thresholds[i]) : "-");
        SetText(w.coins[i], data ? std::to_string(coins[i]) : "-");
        if (w.stars[i]) Show(w.stars[i]->gameObject(), data.has_value());
    }
    Show(w.unavailable, !data);
    // Play stays visible for a stage without data but takes no clicks; Play() checks NowStageData
    // as well.
    if (Button* play = w.play ? w.play->GetComponent<Button>() : nullptr) play->interactable = data.has_value();
    Animate(w);
}

void MissionDataPanel::Animate(const Widgets& w) {
    Show(w.close, true);
    Show(w.play, true);
    for (CanvasGroup* group : w.stars) {
        if (!group) continue;
        // Stops tweens left from an earlier opening, which would otherwise keep moving the star
        // after it is reset. The stars then start transparent at y 0, with x and z kept.
        Tweens::Kill(group->gameObject());
        group->alpha = 0;
        const Vector3 p = group->transform()->localPosition();
        group->transform()->SetLocalPosition({p.x, 0, p.z});
    }
    if (Transform* bg = w.panel ? w.panel->transform()->Find("ImgBG0") : nullptr) {
        Tweens::Kill(bg->gameObject());
        const Vector3 scale = bg->localScale();
        // Flattened in height alone, so the background unfolds vertically to full size in kGrow
        // seconds.
        bg->SetLocalScale({scale.x, 0, scale.z});
        Tweens::ScaleY(bg, 1.0f, kGrow);
    }
    // The completion callback runs after this function has returned, so it holds Refs that can be
    // tested then, not the raw pointers of w.
    const Ref<GameObject> close(w.close), play(w.play);
    for (int i = 0; i < 3; ++i) {
        CanvasGroup* group = w.stars[i];
        if (!group) continue;
        const float delay = kStarsAfter + kStarStep * static_cast<float>(i);
        UIWidgets::FadeTo(group, 1.0f, kStarTime).SetDelay(delay);
        TweenHandle move = Tweens::LocalMoveY(group->transform(), kStarsRest, kStarTime).SetDelay(delay);
        // The last star has the longest delay, so its end marks the end of the whole animation.
        if (i == 2) move.OnComplete([close, play] {
            UIWidgets::Show(close, true);
            UIWidgets::Show(play, true);
        });
    }
}

// ---- Play ------------------------------------------------------------------------------------------

void MissionDataPanel::Play(const Widgets& w, int chosen) {
    GameManager* gm = GameManager::_inst.get();
    SaveManager* save = SaveManager::_inst.get();
    // A second click during the fade to black returns here, before any energy is spent.
    if (!gm || !save || Starting()) return;
    if (!gm->NowStageData) {
        Log::Error(chosen > 0 ? "MissionDataPanel: stage " + std::to_string(chosen) +
                                    " is not available yet; nothing is started and no energy is spent"
                              : std::string("MissionDataPanel: Play has no stage to start; no energy is spent"));
        return;
    }
    // Without energy the panel closes and the player is offered a video for a refill; the stage
    // stays in NowStageData.
    if (save->playerData.NowHP() <= 0) {
        Show(w.panel, false);
        AudioManager::PlayCue(AudioEnum::按钮音效1);
        if (UIManager* ui = UIManager::_inst.get()) ui->ShowWatchVideoPanel(WatchVideoState::WatchVideoForGetPower);
        return;
    }
    AudioManager::PlayCue(AudioEnum::按钮音效1);
    Show(w.panel, false);
    save->playerData.NowHP(-1);
    // Copied because the start may come a second later: a change to NowStageData during the fade
    // does not alter the stage being started.
    StageData stage = *gm->NowStageData;
    Image* cover = Cover();
    // Without a cover there is nothing to fade, so the menu is hidden and the stage starts at
    // once.
    if (!cover) {
        HideMainMenu();
        gm->GameStart_PVE(std::move(stage));
        return;
    }
    // A fade-out from the previous start may still be running and would pull the alpha against the
    // new fade. The cover is made transparent before it is activated, so it does not flash.
    Tweens::Kill(cover);
    cover->color = Color(0, 0, 0, 0);
    cover->gameObject()->SetActive(true);
    Ref<Image> held(cover);
    // The menu is hidden and the stage started when the cover is fully black, so the change is not
    // seen. Black is reached after 1 second and the cover is gone after 3.
    fadeIn = UIWidgets::FadeTo(cover, 1.0f, kCoverIn).OnComplete([held, stage] {
        HideMainMenu();
        if (GameManager* controller = GameManager::_inst.get()) controller->GameStart_PVE(stage);
        // The stage is started before this check, so losing the cover during the fade costs the
        // fade-out and not the game.
        if (!held) return;
        UIWidgets::FadeTo(held.get(), 0.0f, kCoverOut).OnComplete([held] {
            // Deactivated once transparent, so that the full-screen image does not stay active
            // over the game.
            if (held) held->gameObject()->SetActive(false);
        });
    });
}

}  // namespace qf
