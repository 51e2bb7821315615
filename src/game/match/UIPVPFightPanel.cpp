// The duel panel's life: creation, the start with its sliding cards, the per-frame wind, clock,
// range and cards, the target-kind slots and the fields.
#include "game/match/UIPVPFightPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/data/DataManager.h"
#include "game/match/AIPlayer.h"
#include "game/match/GameManager.h"
#include "game/match/UIWidgets.h"
#include "game/shooting/Player.h"
#include "game/stage/FloatText.h"
#include "game/targets/TargetPrefab.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace qf {

// Sets the duel up, hands the field to the AI and then keeps the screen in step with the match.
// PVPStart resets the panel and sends the cards in; the second card's arrival, or a timer of the
// same length, leads to OnCardsArrived, which fills the target slots and starts the AI. Update
// reads GameManager and Player afresh and calls GotoGameFinish once the clock is at zero. Awake
// must have run before a banner moves, since it records the banners' homes. GameFinish stops the
// clock and keeps the AI from starting.
QF_REGISTER_COMPONENT(UIPVPFightPanel);

namespace {

// An object name doubles as the slot's state: this value marks a free slot, and another name is
// the kind it shows.
constexpr const char* kFreeSlot = "null";
const Vector3 kCard1Offset{-300, 100, 0};
const Vector3 kCard2Offset{300, 100, 0};

// Called from Update for values that seldom change, so a label that already holds the value is not
// written again.
void SetTextIfChanged(const Ref<Text>& text, const std::string& value) {
    if (text && text->text != value) text->text = value;
}

// The points a hit-zone name stands for; nothing for a name that is not a whole number.
std::optional<int> ZoneValue(const std::string& name) {
    std::optional<int32_t> value = FloatText::ParseInt(name);
    if (!value) return std::nullopt;
    return static_cast<int>(*value);
}

}  // namespace

void UIPVPFightPanel::Awake() {
    _inst = this;
    // The homes are taken here, before a banner has slid, because ShowBanner later moves these
    // same objects. The key is the object's name, so the four names must differ.
    Dic_UIPos.clear();
    for (GameObject* go : {UIWidgets::ObjectOf(Img_GetScoreBG1), UIWidgets::ObjectOf(Img_GetScoreBG2),
                           UIWidgets::ObjectOf(Txt_GetScore1), UIWidgets::ObjectOf(Txt_GetScore2)})
        if (go) Dic_UIPos[go->name()] = go->transform()->localPosition();
}

// Gives the resting place noted in Awake, even while the widget is in the middle of a slide. A
// widget that was not noted yields its present position, and null yields the origin.
Vector3 UIPVPFightPanel::Home(GameObject* widget) const {
    if (!widget) return Vector3(0);
    auto it = Dic_UIPos.find(widget->name());
    return it != Dic_UIPos.end() ? it->second : widget->transform()->localPosition();
}

std::string UIPVPFightPanel::StakeText(int winCoins, int drawCoins) {
    // The two escapes are the UTF-8 bytes of the middle dot. The space after them matters: a hex
    // digit there would be read as part of the second escape.
    return "Win: " + std::to_string(winCoins) + " coins  \xC2\xB7  Draw: " + std::to_string(drawCoins) + " coins";
}

// Integer division drops the last digit: 47 / 10 is 4, and 4 * 10 shows 40.
int UIPVPFightPanel::RangeShown(int targetRange) { return targetRange / 10 * 10; }

// ---- the start ---------------------------------------------------------------------------------

void UIPVPFightPanel::PVPStart() {
    FreeSlots();
    // Without this reset a second duel would ignore its scores, hold its clock still and never
    // start the AI.
    GameFinish = false;
    GameTime = kDuelSeconds;
    UIWidgets::Show(Img_GetScoreBG1, false);
    UIWidgets::Show(Txt_GetScore1, false);
    UIWidgets::Show(Img_GetScoreBG2, false);
    UIWidgets::Show(Txt_GetScore2, false);
    UIWidgets::Show(Ga_Result, false);
    // WinCoins and DrawCoins must be set before PVPStart runs, as the line is built once here.
    UIWidgets::SetText(TxtPVPMessage, StakeText(WinCoins, DrawCoins));

    const GameManager* gm = GameManager::_inst.get();
    if (gm) {
        const std::shared_ptr<Sprite>* faces[] = {&gm->FighterDataPlayer1.Face, &gm->FighterDataPlayer2.Face};
        const Ref<Image>* images[] = {&Player1_Face, &Player2_Face};
        // A fighter without a face leaves the card's present image in place.
        for (int i = 0; i < 2; ++i)
            if (Image* image = images[i]->get(); image && *faces[i]) image->sprite = *faces[i];
    }
    ShowCards();

    GameObject* card1 = Player1.get();
    GameObject* card2 = Player2.get();
    // The homes are read before the cards are shifted below; read afterwards, they would be the
    // starting points of the slide and the cards would not move.
    if (card1) Pos_Player1 = card1->transform()->localPosition();
    if (card2) Pos_Player2 = card2->transform()->localPosition();
    if (card1) {
        Tweens::Kill(card1);
        // A card at home (0, 0) starts at (-300, 100), waits a second and needs another to slide
        // in.
        card1->transform()->SetLocalPosition(Pos_Player1 + kCard1Offset);
        Tweens::LocalMove(card1->transform(), Pos_Player1, 1.0f).SetDelay(1.0f);
    }
    Ref<UIPVPFightPanel> self(this);
    if (card2) {
        Tweens::Kill(card2);
        card2->transform()->SetLocalPosition(Pos_Player2 + kCard2Offset);
        // Only the second card reports its arrival, so the AI is started once and not once per
        // card.
        Tweens::LocalMove(card2->transform(), Pos_Player2, 1.0f).SetDelay(1.0f).OnComplete([self] {
            if (self) self->OnCardsArrived();
        });
    } else {
        // Two seconds equal the slide's delay plus its duration, so a panel without the second
        // card starts the AI at the same moment.
        Timers::After(this, 2.0f, [self] {
            if (self) self->OnCardsArrived();
        });
    }
}

// Runs about two seconds after PVPStart, while the clock is already counting. The duel may have
// ended in that time, hence the GameFinish check before the AI is woken.
void UIPVPFightPanel::OnCardsArrived() {
    SetTargetIcon();
    if (GameFinish) return;
    // The AI takes the field now: its first choice, and the pause before its first arrow.
    if (AIPlayer* ai = AIPlayer::_inst.get()) {
        ai->StartFight();
        const GameManager* gm = GameManager::_inst.get();
        // This first shot starts the AI's chain: GetScoreByPlayer2 asks for the next one when a
        // shot is finished.
        if (gm && gm->FighterDataPlayer2.Arrow > 0) ai->Shoot();
    }
}

// ---- target kinds ------------------------------------------------------------------------------

void UIPVPFightPanel::FreeSlots() {
    for (const Ref<Image>& slot : ImgTargetIcon) {
        if (!slot) continue;
        slot->gameObject()->SetName(kFreeSlot);
        // Scale zero hides the slot while its object stays active; CheckTargetName sets the scale
        // back to one.
        slot->transform()->SetLocalScale(Vector3(0));
    }
}

// Starts from empty slots, so a repeated call does not pile up kinds. Targets in the list that are
// gone are passed over, and a plain target needs points above zero to be shown.
void UIPVPFightPanel::SetTargetIcon() {
    FreeSlots();
    const GameManager* gm = GameManager::_inst.get();
    if (!gm) return;
    for (const Ref<TargetPrefab>& ref : gm->TargetList) {
        TargetPrefab* target = ref.get();
        if (!target) continue;
        if (target->Animal) AnimalKinds(target->gameObject());
        else if (target->Score > 0) CheckTargetName(target->gameObject()->name(), target->Score);
    }
}

// Reduces an animal to at most two kinds, its best and its poorest scoring part. Zones worth 3, 5
// and 8 give Target_Big with 8 and Target_Small with 3; the 5 is not shown.
void UIPVPFightPanel::AnimalKinds(GameObject* animal) {
    // Hit zones are the objects with mesh renderers; their parents are named by their points.
    std::vector<MeshRenderer*> zones;
    animal->GetComponentsInChildren(zones, true);
    // The starting values lie at the wrong ends on purpose, so the first zone found replaces them,
    // and a highest still at 0 means that no zone scored.
    int lowest = 100, highest = 0;
    for (MeshRenderer* zone : zones) {
        Transform* parent = zone->transform()->parent();
        if (!parent) continue;
        const std::optional<int> value = ZoneValue(parent->gameObject()->name());
        if (!value || *value <= 0) continue;  // parts without points, and parents that are no zone
        lowest = std::min(lowest, *value);
        highest = std::max(highest, *value);
    }
    if (highest <= 0) return;  // an animal without a scoring part shows no kind
    CheckTargetName("Target_Big", highest);
    // With a single value among the zones, the big kind already says it all.
    if (lowest != highest) CheckTargetName("Target_Small", lowest);
}

// Slots fill from the front and are freed only all together, so a slot showing this kind is met
// before the first free one. The first score shown for a kind stays: a second animal's Target_Big
// changes nothing. When the slots are all taken, a new kind is left out.
void UIPVPFightPanel::CheckTargetName(const std::string& name, int score) {
    for (const Ref<Image>& slot : ImgTargetIcon) {
        if (!slot) continue;
        GameObject* go = slot->gameObject();
        if (go->name() == name) return;
        if (go->name() != kFreeSlot) continue;
        go->SetName(name);
        if (DataManager* data = DataManager::_inst.get()) slot->sprite = data->GetTargetIconByName(name);
        go->transform()->SetLocalScale(Vector3(1));
        if (Transform* point = go->transform()->Find("Txt_Point"))
            if (Text* text = point->gameObject()->GetComponent<Text>()) text->text = "Point:" + std::to_string(score);
        return;
    }
}

// ---- every frame -------------------------------------------------------------------------------

void UIPVPFightPanel::Update() {
    ShowWind();
    ShowClock(Time::deltaTime());
    if (const GameManager* gm = GameManager::_inst.get())
        SetTextIfChanged(Txt_Range, std::to_string(RangeShown(gm->TargetRange)));
    ShowCards();
}

void UIPVPFightPanel::ShowWind() {
    GameObject* arrow = GaWindJD.get();
    Transform* parent = arrow ? arrow->transform()->parent() : nullptr;
    const Player* rig = Player::_inst.get();
    // A missing rig counts as no wind, which hides the wind panel.
    const float power = rig ? rig->WindPower : 0.0f;
    if (parent) {
        const bool blowing = power != 0.0f;
        if (parent->gameObject()->activeSelf() != blowing) parent->gameObject()->SetActive(blowing);
    }
    // Past this point the rig exists, because power can differ from zero only when it was read
    // from one.
    if (!arrow || power == 0.0f) return;
    arrow->transform()->SetLocalEulerAngles(Vector3(0, 0, -rig->WindJD));
    // Shows tenths by joining two parts: a power of 37 gives 3 before the point and 7 after it.
    SetTextIfChanged(Txt_WindForce, std::to_string(static_cast<int>(power / 10.0f)) + "." +
                                        FloatText::Format(std::fmod(power, 10.0f)));
}

void UIPVPFightPanel::ShowClock(float dt) {
    // The clock stops with the duel, so the result shows the time it ended at.
    if (!GameFinish) GameTime -= dt;
    // With 30 of the 60 seconds left the bar is half full; the clamp covers a last frame that
    // takes the time below zero.
    if (Image* line = Img_TimeLine.get()) line->fillAmount = std::clamp(GameTime / kDuelSeconds, 0.0f, 1.0f);
    if (GameTime <= 0.0f) {
        SetTextIfChanged(Txt_Time, "0");
        // Reached again in later frames while the time stays at zero; GotoGameFinish returns at
        // once after its first run.
        GotoGameFinish();
        return;
    }
    // The cast drops the fraction, so 59.9 reads 59 and the last second reads 0 before the duel
    // ends.
    SetTextIfChanged(Txt_Time, std::to_string(static_cast<int>(GameTime)));
}

void UIPVPFightPanel::ShowCards() {
    const GameManager* gm = GameManager::_inst.get();
    if (!gm) return;
    ShowCard(gm->FighterDataPlayer1, Player1_Name, Player1_Score, Player1_Arrow);
    ShowCard(gm->FighterDataPlayer2, Player2_Name, Player2_Score, Player2_Arrow);
}

void UIPVPFightPanel::ShowCard(const FighterData& fighter, const Ref<Text>& name, const Ref<Text>& score,
                               const Ref<Text>& arrows) {
    SetTextIfChanged(name, fighter.Name);
    SetTextIfChanged(score, std::to_string(fighter.AllScore));
    // Count lowers the arrows without a floor, so a count below zero is shown as 0.
    SetTextIfChanged(arrows, std::to_string(std::max(0, fighter.Arrow)));
}

// ---- fields ------------------------------------------------------------------------------------

void UIPVPFightPanel::Reflect(FieldVisitor& v) {
    // The strings repeat the members' spelling, and a new field has to be added here to reach the
    // visitor. The private steps and the two static helpers are not listed.
    v.Field("Player1", Player1);
    v.Field("Player2", Player2);
    v.Field("Player1_Face", Player1_Face);
    v.Field("Player2_Face", Player2_Face);
    v.Field("Player1_Name", Player1_Name);
    v.Field("Player2_Name", Player2_Name);
    v.Field("Player1_Score", Player1_Score);
    v.Field("Player2_Score", Player2_Score);
    v.Field("Player1_Arrow", Player1_Arrow);
    v.Field("Player2_Arrow", Player2_Arrow);
    v.Field("Txt_Time", Txt_Time);
    v.Field("Img_TimeLine", Img_TimeLine);
    v.Field("Txt_Range", Txt_Range);
    v.Field("Img_GetScoreBG1", Img_GetScoreBG1);
    v.Field("Txt_GetScore1", Txt_GetScore1);
    v.Field("Img_GetScoreBG2", Img_GetScoreBG2);
    v.Field("Txt_GetScore2", Txt_GetScore2);
    v.Field("Pos_Player1", Pos_Player1);
    v.Field("Pos_Player2", Pos_Player2);
    v.Field("Dic_UIPos", Dic_UIPos);
    v.Field("GaWindJD", GaWindJD);
    v.Field("Txt_WindForce", Txt_WindForce);
    v.Field("ImgTargetIcon", ImgTargetIcon);
    v.Field("TxtPVPMessage", TxtPVPMessage);
    v.Field("GameTime", GameTime);
    v.Field("GameFinish", GameFinish);
    v.Field("WinCoins", WinCoins);
    v.Field("DrawCoins", DrawCoins);
    v.Field("Ga_Result", Ga_Result);
    v.Field("Txt_ResultTitle", Txt_ResultTitle);
    v.Field("Txt_ResultScore", Txt_ResultScore);
    v.Field("Txt_ResultPrize", Txt_ResultPrize);
    v.Method("PVPStart", this, &UIPVPFightPanel::PVPStart);
    v.Method("GetScoreByPlayer1", this, &UIPVPFightPanel::GetScoreByPlayer1);
    v.Method("GetScoreByPlayer2", this, &UIPVPFightPanel::GetScoreByPlayer2);
    v.Method("SetTargetIcon", this, &UIPVPFightPanel::SetTargetIcon);
    v.Method("CheckTargetName", this, &UIPVPFightPanel::CheckTargetName);
    v.Method("GotoGameFinish", this, &UIPVPFightPanel::GotoGameFinish);
}

}  // namespace qf
