/*
 * Builds the break's canvas in code and then runs it from Update: the first update announces the
 * video, later ones count down, and the one that reaches zero grants the reward. The card then
 * stays until it is closed. The opened_, rewarded and closed_ flags keep these steps in order and
 * stop them from repeating.
 */
#include "engine/services/RewardedVideoCard.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/UI.h"
#include <cmath>

namespace qf {

QF_REGISTER_COMPONENT(RewardedVideoCard);

namespace {

// A centred text across the card, `lines` lines high, so that a message that wraps shows whole.
Text* AddText(Scene& scene, const char* name, Transform* parent, const std::string& text, int size, float y,
              int lines = 1) {
    GameObject* go = UI::CreateWidget(scene, name, parent);
    RectTransform* rect = UI::RectOf(go);
    rect->SetAnchors(Vector2(0, 0.5f), Vector2(1, 0.5f));
    // The anchors span the parent's width, so -80 makes the text 80 units narrower than the
    // parent. The height leaves one spare line: size 28 with 3 lines gives 28 * 4 * 1.25 = 140.
    rect->SetSizeDelta(Vector2(-80, static_cast<float>(size) * (lines + 1.0f) * 1.25f));
    rect->SetAnchoredPosition(Vector2(0, y));
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    // The text must not take touches, or the cross would cover the close button it sits on.
    t->raycastTarget = false;
    return t;
}

}  // namespace

// No event is sent from here. The first Update sends them, so the caller has stored the returned
// card before a listener hears that it opened.
RewardedVideoCard* RewardedVideoCard::Show(Scene& scene, float seconds, const RewardedVideoPlacement& placement) {
    GameObject* root = UI::CreateCanvas(scene, "SponsoredBreak", kSortingOrder);
    auto* card = root->AddComponent<RewardedVideoCard>();
    card->secondsLeft = seconds;
    card->placement = placement;

    // The backdrop hides the game and catches every touch, so the game underneath waits.
    GameObject* backdrop = UI::CreateWidget(scene, "Backdrop", root->transform());
    UI::RectOf(backdrop)->Stretch();
    backdrop->AddComponent<Image>()->color = Color(0.06f, 0.07f, 0.10f, 1.0f);

    AddText(scene, "Title", root->transform(), "Sponsored break", 56, 200);
    AddText(scene, "Message", root->transform(), "Thanks for watching: your reward comes after the break.", 28, 80,
            3);
    // Left empty until ShowCountdown at the end, which needs secondsLeft and this reference to be
    // set.
    card->countdown = AddText(scene, "Countdown", root->transform(), "", 40, -50);

    GameObject* close = UI::CreateWidget(scene, "BtnClose", root->transform());
    RectTransform* rect = UI::RectOf(close);
    rect->SetAnchors(Vector2(1, 1), Vector2(1, 1));
    rect->SetPivot(Vector2(1, 1));
    rect->SetSizeDelta(Vector2(96, 96));
    rect->SetAnchoredPosition(Vector2(-24, -24));
    close->AddComponent<Image>()->color = Color(1, 1, 1, 0.85f);
    auto* button = close->AddComponent<Button>();
    button->onClick.AddListener(card, [card] { card->Close(); });
    Text* cross = AddText(scene, "Txt_Close", close->transform(), "X", 48, 0);
    UI::RectOf(cross->gameObject())->Stretch();
    cross->color = Color(0.1f, 0.1f, 0.1f, 1);

    card->ShowCountdown();
    return card;
}

void RewardedVideoCard::Update() {
    if (!opened_) {
        opened_ = true;
        RewardedVideo::Deliver(RewardedVideoEvent::Opened, placement);
        RewardedVideo::Deliver(RewardedVideoEvent::Started, placement);
        // The first update takes no time off, so the frame spent building the card does not
        // shorten the break.
        return;
    }
    // Once rewarded, the card only waits for Close, and the reward cannot be delivered twice.
    if (rewarded) return;
    secondsLeft -= Time::unscaledDeltaTime();
    if (secondsLeft <= 0) {
        secondsLeft = 0;
        // Set before the events go out, so a listener that looks at the card already finds it
        // rewarded.
        rewarded = true;
        RewardedVideo::Deliver(RewardedVideoEvent::Ended, placement);
        RewardedVideo::Deliver(RewardedVideoEvent::Rewarded, placement);
    }
    ShowCountdown();
}

void RewardedVideoCard::ShowCountdown() {
    if (!countdown) return;
    // Rounding up keeps the text at 1 or more while time is left: 2.1 shows 3 and 0.4 shows 1.
    countdown->text = rewarded ? "Reward earned - close to continue"
                               : "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft))) + " s";
}

void RewardedVideoCard::Close() {
    if (closed_) return;
    // Set before Deliver, so a listener that calls Close again, or the later OnDestroy, does not
    // send Closed a second time.
    closed_ = true;
    RewardedVideo::Deliver(RewardedVideoEvent::Closed, placement);
    Destroy(gameObject());
}

// A card that goes without its button (the scene ends) still closes its video.
void RewardedVideoCard::OnDestroy() {
    // A card destroyed before its first update never reported Opened, so it reports no Closed here
    // either.
    if (closed_ || !opened_) return;
    closed_ = true;
    RewardedVideo::Deliver(RewardedVideoEvent::Closed, placement);
}

}  // namespace qf
