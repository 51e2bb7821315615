// The challenge map's mission buttons: making them at their markers, their looks and stars, the
// celebration of a newly opened mission, and the mission data panel they open.
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Timers.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/data/SaveManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIWidgets.h"
#include "game/menus/UIChallengePanel.h"
#include "game/menus/UIStageMainPanel.h"
#include <algorithm>
#include <string>

namespace qf {

namespace {

// ApplyLook takes these as a plain int and treats anything but kNew and kPass as kUnlock, which
// SetBtnMission uses for missions beyond the next one.
enum Look { kNew = 0, kPass = 1, kUnlock = 2 };
// The effect outlasts the button's wait: it lives 2.0 from the landing while the button reopens
// after 0.75, so a celebration with its jump takes 1.0 + 0.75 = 1.75.
constexpr float kJumpPower = 30.0f, kJumpTime = 1.0f, kEffectLife = 2.0f, kReopenAfter = 0.75f;
constexpr int kJumps = 3;
const Color kHardMarker(1, 0, 0, 1);

Text* NumberText(GameObject* button) {
    Transform* t = button ? button->transform()->Find("Txt_Number") : nullptr;
    return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}

GameObject* StarPicture(GameObject* button) {
    Transform* t = button ? button->transform()->Find("ImgStar") : nullptr;
    return t ? t->gameObject() : nullptr;
}

void SetInteractable(GameObject* button, bool on) {
    if (Button* b = button ? button->GetComponent<Button>() : nullptr) b->interactable = on;
}

// The celebration's number in the look of the button's own number.
void CopyNumberLook(const Text* from, GameObject* effect, int number) {
    Transform* t = effect ? effect->transform()->Find("Button/Text") : nullptr;
    Text* to = t ? t->gameObject()->GetComponent<Text>() : nullptr;
    if (!to) return;
    to->text = std::to_string(number);
    // Without a number to copy from, the effect shows the right number in its own style.
    if (!from) return;
    to->font = from->font;
    to->color = from->color;
    to->fontSize = from->fontSize;
    const Outline* edge = from->gameObject()->GetComponent<Outline>();
    Outline* copy = to->gameObject()->GetComponent<Outline>();
    if (edge && !copy) copy = to->gameObject()->AddComponent<Outline>();
    if (edge && copy) {
        copy->effectColor = edge->effectColor;
        copy->effectDistance = edge->effectDistance;
    }
}

}  // namespace

// Replaces each marker by a button at the same place. The markers are destroyed on the way, so
// afterwards their positions live only in Dic_BtnMissionPos and in the buttons themselves.
void UIChallengePanel::MakeButtons() {
    const int stages = StageCount();
    Transform* markers = BtnMissionListParent ? BtnMissionListParent->transform() : nullptr;
    Transform* parent = BtnMissionParent ? BtnMissionParent->transform() : nullptr;
    if (!markers || !parent || !BtnMissionPrefab) {
        Log::Error("UIChallengePanel: the map has no markers, button holder or button template");
        return;
    }
    for (int n = 1; n <= stages; ++n) {
        Transform* marker = markers->Find("Point_" + std::to_string(n));
        // A stage without a marker gets no entry, and SetBtnMission later returns early for it.
        if (!marker) continue;
        const Vector3 place = marker->localPosition();
        Dic_BtnMissionPos[n] = place;
        GameObject* button = Instantiate(BtnMissionPrefab, parent);
        if (!button) continue;
        button->SetActive(true);
        button->transform()->SetLocalScale({1, 1, 1});
        button->transform()->SetLocalPosition(place);
        // The name carries the mission number; BtnMissionClick reads it back from the clicked
        // object.
        button->SetName(std::to_string(n));
        UIWidgets::Bind(Ref<GameObject>(button), this, [this](GameObject* ga) { BtnMissionClick(ga); });
        // The tint has to be read before the marker is destroyed below. Dic_HardMission serves as
        // a set: only the presence of a key is asked for.
        if (const Image* look = marker->gameObject()->GetComponent<Image>(); look && look->color == kHardMarker)
            Dic_HardMission[n] = n;
        Destroy(marker->gameObject());
        Dic_BtnMission[n] = Ref<GameObject>(button);
        // With 20 stages, keys 20 and 21 both lead to button 20, so there is still a place to
        // scroll to when all 20 are cleared.
        if (n == stages) Dic_BtnMission[stages + 1] = Ref<GameObject>(button);
    }
    // The path beyond the last mission leads nowhere yet.
    if (Transform* path = ImgNewMap ? ImgNewMap->transform()->Find("Path") : nullptr) {
        for (Transform* piece : path->children()) {
            const std::string& name = piece->gameObject()->name();
            const int from = name.rfind("Path_", 0) == 0 ? std::atoi(name.c_str() + 5) : 0;
            // Path_<n> joins mission n to n + 1. With 20 stages Path_19 can show, but Path_20 is
            // hidden by the stage limit even though key 21 exists. Other names count as 0 and are
            // hidden too.
            piece->gameObject()->SetActive(from >= 1 && from < stages && Dic_BtnMission.count(from + 1) > 0);
        }
    }
}

void UIChallengePanel::ApplyLook(GameObject* button, bool hard, int look) {
    Image* picture = button ? button->GetComponent<Image>() : nullptr;
    if (!picture) return;
    const std::shared_ptr<Sprite>& sprite = look == kNew    ? (hard ? Sprtie_PointNewHard : Sprtie_PointNewNormal)
                                            : look == kPass ? (hard ? Sprtie_PointPassHard : Sprtie_PointPassNormal)
                                                            : (hard ? Sprtie_PointUnlockHard : Sprtie_PointUnlockNormal);
    // A missing sprite leaves the previous picture in place.
    if (sprite) picture->sprite = sprite;
    picture->SetNativeSize();
}

// The look follows from the save: a stored result gives the passed look, the mission after the
// cleared count is the next one, and the rest look closed. With 7 cleared, 8 is the next mission
// and 9 is closed. Only the next mission can set off the celebration.
void UIChallengePanel::SetBtnMission(int mission_id) {
    if (PlayerFace) PlayerFace->transform()->SetAsLastSibling();
    const auto found = Dic_BtnMission.find(mission_id);
    GameObject* button = found != Dic_BtnMission.end() ? found->second.get() : nullptr;
    if (!button) return;
    const float k = kReferenceHeight / RootHeight();
    // The entry after the last stage only gives the face marker and the scroll their place once
    // every stage is cleared: the last stage's button keeps the look of its own result.
    if (mission_id > StageCount()) {
        if (mission_id == UIStageMainPanel::ClearedStages() + 1)
            NowBtnPosY = k * kReferenceHeight * -1.3f - button->transform()->localPosition().y * k;
        return;
    }
    Text* number = NumberText(button);
    if (number) {
        // Emptied first, so a closed mission ends up without a number. Showing the object again
        // undoes the hiding done by Celebrate.
        number->text.clear();
        number->gameObject()->SetActive(true);
    }
    GameObject* star = StarPicture(button);
    if (star) star->SetActive(false);
    const bool hard = Dic_HardMission.count(mission_id) > 0;
    const SaveManager* save = SaveManager::_inst.get();
    const int cleared = UIStageMainPanel::ClearedStages();
    const std::map<int, int>* results = save ? &save->playerData.ChallengeMissionData : nullptr;
    const auto result = results ? results->find(mission_id) : std::map<int, int>::const_iterator();
    // The results pointer is tested first, because without a save the iterator belongs to no map
    // and must not be compared.
    if (results && result != results->end()) {
        ApplyLook(button, hard, kPass);
        const int stars = result->second;
        // A stored result of 0 keeps the passed look but shows no star picture.
        if (star && stars >= 1) {
            star->SetActive(true);
            if (Image* picture = star->GetComponent<Image>())
                picture->sprite = stars >= 3 ? Sprtie_Star3 : stars == 2 ? Sprtie_Star2 : Sprtie_Star1;
        }
        if (number) number->text = std::to_string(mission_id);
        return;
    }
    if (mission_id != cleared + 1) {
        ApplyLook(button, hard, kUnlock);
        return;
    }
    if (number) number->text = std::to_string(mission_id);
    // Must be worked out before the count is updated below. If the last look saw 7 cleared and now
    // there are 8, an armed refresh celebrates; an unarmed one only takes over the 8.
    const bool celebrate = Basic_UnlockMissionCount != cleared && FirstShowBtnMission;
    if (Basic_UnlockMissionCount == cleared) FirstShowBtnMission = false;
    else Basic_UnlockMissionCount = cleared;
    const float y = button->transform()->localPosition().y;
    // At a root height of 1366 k is 1, so a button at y = -500 gives -1775.8 + 500 = -1275.8.
    NowBtnPosY = k * kReferenceHeight * -1.3f - y * k;
    if (!celebrate) {
        button->transform()->SetLocalScale({1, 1, 1});
        ApplyLook(button, hard, kNew);
        return;
    }
    GotoNowStage();
    FirstShowBtnMission = false;
    Celebrate(mission_id, button, hard);
}

// Runs in steps: the face jumps to the button, the landing plays sound and effect, and a timer
// then gives the button its new look and its number. celebrating_ goes up here and comes down in
// the timer, or at the landing if the button is gone.
void UIChallengePanel::Celebrate(int mission_id, GameObject* button, bool hard) {
    if (Text* number = NumberText(button)) number->gameObject()->SetActive(false);
    ++celebrating_;
    // The callbacks run after this call has returned, when panel or button may no longer exist, so
    // they hold Refs and test them again at each step.
    Ref<UIChallengePanel> self(this);
    Ref<GameObject> held(button);
    auto landed = [self, held, mission_id, hard] {
        if (!self || !held) {
            if (self) --self->celebrating_;
            return;
        }
        AudioManager::PlayCue(AudioEnum::新关卡解锁);
        SetInteractable(held.get(), false);
        if (UIManager* ui = UIManager::_inst.get()) {
            GameObject* effect = ui->CreateEffect(hard ? "JD_hong" : "JD_huang", held->transform(), kEffectLife);
            CopyNumberLook(NumberText(held.get()), effect, mission_id);
        }
        Timers::After(self.get(), kReopenAfter, [self, held, mission_id, hard] {
            if (!self) return;
            // Lowered before the button is tested, so Celebrating() also ends when the button has
            // disappeared.
            --self->celebrating_;
            if (!held) return;
            self->ApplyLook(held.get(), hard, kNew);
            if (Text* number = NumberText(held.get())) {
                number->text = std::to_string(mission_id);
                number->gameObject()->SetActive(true);
            }
            SetInteractable(held.get(), true);
            // True when the mission chosen last is the one just won: with 8 won and 8 cleared,
            // this button is 9, and a waiting request opens its panel.
            if (self->NowChooseMission == UIStageMainPanel::ClearedStages()) self->OpenNextMissionDataPanelEnd();
        });
    };
    if (!PlayerFace) {
        landed();
        return;
    }
    // Stops a jump still under way, so that two tweens do not move the marker at once.
    Tweens::Kill(PlayerFace->transform());
    Tweens::LocalJump(PlayerFace->transform(), button->transform()->localPosition(), kJumpPower, kJumps, kJumpTime)
        .OnComplete(landed);
}

// The order matters: the won mission has a result and returns before touching the armed flag,
// which is thus still set for its successor. On the last stage both calls refresh the same button.
// The argument is ignored.
void UIChallengePanel::RefreshMissionBtn(int) {
    FirstShowBtnMission = true;
    SetBtnMission(NowChooseMission);
    SetBtnMission(std::min(StageCount(), NowChooseMission + 1));
}

// ---- the mission data panel ------------------------------------------------------------------------------

void UIChallengePanel::BtnMissionClick(GameObject* ga) {
    AudioManager::PlayCue(AudioEnum::按钮音效1);
    const int n = UIWidgets::NumberOf(ga);
    // With 7 cleared, missions 1 to 8 open; a click on a later one only makes the sound.
    if (n >= 1 && n <= UIStageMainPanel::ClearedStages() + 1) OpenMissionDataPanel(n);
}

MissionDataPanel::Widgets UIChallengePanel::MissionWidgets() const { return MissionDataPanel::WidgetsOf(*this); }

void UIChallengePanel::OpenMissionDataPanel(int mission_id) {
    NowChooseMission = mission_id;
    // The result of the match is stored for the stage the stage map names.
    if (UIStageMainPanel* areas = UIStageMainPanel::_inst.get()) areas->NowChooseMission = mission_id;
    MissionDataPanel::Open(MissionWidgets(), mission_id, Dic_HardMission.count(mission_id) > 0);
}

void UIChallengePanel::SMD_BtnClick(GameObject* ga) {
    // Also keeps an unset close or play button from matching a null argument.
    if (!ga) return;
    if (ga == SMD_BtnClose.get()) {
        AudioManager::PlayCue(AudioEnum::按钮音效3);
        UIWidgets::Show(ShowMissionDataPanel, false);
        return;
    }
    if (ga == SMD_BtnPlay.get()) MissionDataPanel::Play(MissionWidgets(), NowChooseMission);
}

// Replays through the Play button's own path, so a restart goes through the same steps as a click.
void UIChallengePanel::StageReset() { SMD_BtnClick(SMD_BtnPlay.get()); }

// With 8 cleared, a request from mission 3 opens 4 at once. From 8, while its win is unseen or
// still celebrated, GotoNext stays set and the celebration's end opens 9.
void UIChallengePanel::OpenNextMissionDataPanelBegin() {
    GotoNext = true;
    const int cleared = UIStageMainPanel::ClearedStages();
    if (NowChooseMission >= cleared) {
        // The newest mission was won: its successor's celebration opens the panel when it ends. A
        // request that comes once the map has already seen the win (after a pop-up that followed
        // the result) is answered at once.
        if (Basic_UnlockMissionCount != cleared || Celebrating()) return;
        // No panel follows a chosen mission beyond the cleared count, nor the last stage, which
        // has no successor.
        if (NowChooseMission != cleared || NowChooseMission + 1 > StageCount()) {
            GotoNext = false;
            return;
        }
    }
    ++NowChooseMission;
    OpenMissionDataPanel(NowChooseMission);
    GotoNext = false;
}

// Does nothing but clear the flag when no request is waiting, so an ordinary celebration opens no
// panel.
void UIChallengePanel::OpenNextMissionDataPanelEnd() {
    if (GotoNext) {
        ++NowChooseMission;
        OpenMissionDataPanel(NowChooseMission);
    }
    GotoNext = false;
}

}  // namespace qf
