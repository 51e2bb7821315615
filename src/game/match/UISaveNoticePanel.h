#pragma once
// The notice that progress cannot be saved: a small card at the top of the screen, above every
// panel, that touches pass through. When the profile store starts failing to save (the file is
// locked by another program, read-only, or the disk is full), the card says so once, in plain
// words, for ShowSeconds; when everything kept in memory has been saved again it says that for
// SavedSeconds. Its timing runs on real time, so a paused game still shows it. The store keeps the
// unsaved values and retries by itself (PreferenceStore); this panel only tells the player.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/PreferenceStore.h"
#include <cstdint>
#include <string>

namespace qf {

class GameObject;
class Text;

class UISaveNoticePanel : public Component {
    QF_COMPONENT(UISaveNoticePanel)
public:
    static inline Ref<UISaveNoticePanel> _inst;

    static constexpr const char* kTitleNotSaved = "Progress not saved";
    static constexpr const char* kTitleSaved = "Progress saved";
    static constexpr const char* kMessageSaved = "Everything is saved again.";

    Ref<GameObject> Ga_Notice;  // the card, hidden while there is nothing to tell
    Ref<Text> Txt_Title;
    Ref<Text> Txt_Message;
    float ShowSeconds = 8.0f;
    float SavedSeconds = 4.0f;

    // The player's words for why progress is not saved, and what happens to it.
    static std::string MessageFor(PreferenceStore::SaveProblem problem, bool retrying);
    // Seconds the card has left on screen (0 when hidden).
    float secondsLeft() const { return left_; }

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Show(const char* title, const std::string& message, float seconds);

    uint64_t toldFailures_ = 0;
    uint64_t toldRecoveries_ = 0;
    bool toldFailure_ = false;
    PreferenceStore::SaveProblem shownProblem_ = PreferenceStore::SaveProblem::None;
    bool showingFailure_ = false;
    float left_ = 0;
};

}  // namespace qf
