// The PVE panel's shots: the score of each finished shot, the shot-score banner with its voice
// and applause, the stars, and the check for the stage's end once the banner has left.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/match/UIWidgets.h"

namespace qf {
namespace {

constexpr float kBannerTravel = 800.0f;

struct ScoreCues {
    AudioEnum voice;
    AudioEnum applause;
};

// The voice of each score from 1 to 15.
constexpr AudioEnum kSpoken[] = {AudioEnum::人声_1分,  AudioEnum::人声_2分,  AudioEnum::人声_3分,  AudioEnum::人声_4分,
                                 AudioEnum::人声_5分,  AudioEnum::人声_6分,  AudioEnum::人声_7分,  AudioEnum::人声_8分,
                                 AudioEnum::人声_9分,  AudioEnum::人声_10分, AudioEnum::人声_11分, AudioEnum::人声_12分,
                                 AudioEnum::人声_13分, AudioEnum::人声_14分, AudioEnum::人声_15分};

// The voice speaks the number up to 15; bigger (and negative) scores are "wonderful".
ScoreCues CuesFor(int score) {
    if (score < 1 || score > 15) return {AudioEnum::人声_wonderful, AudioEnum::鼓掌音效1};
    const AudioEnum spoken = kSpoken[score - 1];
    if (score <= 4) return {spoken, AudioEnum::鼓掌音效4};
    if (score <= 7) return {spoken, AudioEnum::鼓掌音效3};
    if (score <= 9) return {spoken, AudioEnum::鼓掌音效2};
    return {spoken, AudioEnum::鼓掌音效1};
}

}  // namespace

void UIPVEFightPanel::GetScore(int score) {
    // An arrow that lands after the match has ended (left from the pause dialog while it flew)
    // counts for nothing: no points, no stars, no coins, no record.
    if (!GameManager::IsMatchRunning()) {
        Log::Info("GetScore: the match has ended; the score of " + std::to_string(score) + " counts for nothing");
        return;
    }
    const int type = StageType();
    if (type == StageKind::Time && GameTime <= 0) return;
    const UIManager* root = UIManager::_inst.get();
    if (root && root->GM_DoubleScore) score *= 2;
    AnnounceScore(score);
    if (type == StageKind::Arrow || type == StageKind::Animal) NowArrows = (root && root->GM_Infinite) ? 5 : NowArrows - 1;

    const int needs[] = {Star1_Need, Star2_Need, Star3_Need};
    const AudioEnum medals[] = {AudioEnum::铜牌成绩, AudioEnum::银牌成绩, AudioEnum::金牌成绩};
    const Ref<Image>* markers[] = {&ImgStar1, &ImgStar2, &ImgStar3};
    for (int i = 0; i < 3; ++i) {
        if (NowPoint < needs[i] && needs[i] <= NowPoint + score) {
            AudioManager::PlayCue(medals[i]);
            ResultStar = i + 1;
            ShowImgStar(UIWidgets::ObjectOf(*markers[i]));
        }
    }
    NowPoint += score;
    ShowMissionData();
}

void UIPVEFightPanel::AnnounceScore(int score) {
    if (score == 0) {
        UIWidgets::SetText(Txt_GetScore1, "Miss");
    } else {
        UIWidgets::SetText(Txt_GetScore1, std::to_string(score));
        const ScoreCues cues = CuesFor(score);
        AudioManager::PlayCue(cues.voice, 0.5f);
        AudioManager::PlayCue(cues.applause, 0.75f);
    }
    GameObject* bg = UIWidgets::ObjectOf(Img_GetScoreBG1);
    GameObject* text = UIWidgets::ObjectOf(Txt_GetScore1);
    if (text) {
        // A banner still on its way is replaced: the newer shot's end check covers both.
        Tweens::Kill(text);
        text->SetActive(true);
        const Vector3 home = Home(Ref<GameObject>(text));
        text->transform()->SetLocalPosition(home + Vector3(kBannerTravel, 0, 0));
        Tweens::LocalMoveX(text->transform(), home.x, 0.5f);
        UIWidgets::SetAlpha(Txt_GetScore1.get(), 0);
        UIWidgets::FadeTo(Txt_GetScore1.get(), 1.0f, 0.5f);
    }
    if (!bg) {
        Timers::After(this, 1.7f, [this] {
            UIWidgets::Show(Txt_GetScore1, false);
            EndOfShotCheck();
        });
        return;
    }
    Tweens::Kill(bg);
    bg->SetActive(true);
    const Vector3 home = Home(Ref<GameObject>(bg));
    Transform* t = bg->transform();
    t->SetLocalPosition(home - Vector3(kBannerTravel, 0, 0));
    Tweens::LocalMoveX(t, home.x, 0.35f).OnComplete([this, t, home] {
        Tweens::LocalMoveX(t, home.x - kBannerTravel, 0.35f).SetDelay(1.0f).OnComplete([this] {
            UIWidgets::Show(Img_GetScoreBG1, false);
            UIWidgets::Show(Txt_GetScore1, false);
            EndOfShotCheck();
        });
    });
}

void UIPVEFightPanel::EndOfShotCheck() {
    // A match that already ended (left from the pause dialog while the banner was showing) has
    // nothing left to decide.
    if (!GameManager::IsMatchRunning()) return;
    switch (StageType()) {
        case StageKind::Arrow:
        case StageKind::Animal:
            if (NowArrows >= 1) {
                if (NowPoint >= Star3_Need) GameEnd("FINISH");
            } else if (NowPoint >= Star1_Need) {
                GameEnd("FINISH");
            } else if (HelpFormVideo >= 1) {
                OfferRelive();
            } else {
                GameEnd("FINISH");
            }
            break;
        case StageKind::Time:
            if (NowPoint >= Star3_Need) {
                TimeUp = true;
                GameEnd("FINISH");
            }
            break;
        default:
            break;
    }
}

void UIPVEFightPanel::ShowImgStar(GameObject* ga) {
    if (!ga) return;
    Tweens::Kill(ga);
    Transform* t = ga->transform();
    Image* image = ga->GetComponent<Image>();
    Tweens::Scale(t, 0.45f, 0.25f).SetEase(Ease::Linear).OnComplete([t, image] {
        UIWidgets::SetColor(image, Color::White());
        Tweens::Scale(t, 0.3f, 0.25f).SetEase(Ease::Linear);
    });
    Tweens::LocalRotate(t, {0, 720, 0}, 0.5f, RotateMode::FastBeyond360);
}

}  // namespace qf
