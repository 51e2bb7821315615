/*
 * Polls the preference store's save status in Update and turns its failure and recovery counters
 * into a card that hides itself. The told counters remember what was announced, so a problem that
 * merely persists stays quiet. Update picks the message, Show fills the card and sets left_, and
 * the end of Update counts left_ down and hides the card.
 */
#include "game/match/UISaveNoticePanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "game/match/UIWidgets.h"

namespace qf {

QF_REGISTER_COMPONENT(UISaveNoticePanel);

// None shares the general wording with DiskError, so the first line has a reason for each listed
// problem.
std::string UISaveNoticePanel::MessageFor(PreferenceStore::SaveProblem problem, bool retrying) {
    using Problem = PreferenceStore::SaveProblem;
    std::string why;
    switch (problem) {
        case Problem::Locked: why = "The save file is in use by another program."; break;
        case Problem::ReadOnly: why = "The save file or its folder is read-only."; break;
        case Problem::DiskFull: why = "The disk is full."; break;
        case Problem::None:
        case Problem::DiskError: why = "The save file could not be written."; break;
    }
    return why + (retrying ? "\nYour progress is kept and saved as soon as possible."
                           : "\nYour progress is kept until you close the game.");
}

void UISaveNoticePanel::Awake() {
    _inst = this;
    UIWidgets::Show(Ga_Notice, false);
}

void UISaveNoticePanel::Update() {
    using Problem = PreferenceStore::SaveProblem;
    const PreferenceStore::SaveStatus status = PreferenceStore::Current().saveStatus();
    // Counters are compared, not states: failures going from 1 to 3 between two frames gives one
    // card, and a 3 that stays 3 gives none.
    if (status.problem != Problem::None && status.failures > toldFailures_) {
        toldFailures_ = status.failures;
        toldFailure_ = true;
        shownProblem_ = status.problem;
        showingFailure_ = true;
        Show(kTitleNotSaved, MessageFor(status.problem, status.retrying), ShowSeconds);
    } else if (status.problem == Problem::None && status.recoveries > toldRecoveries_) {
        // Recorded even when no failure was told, so this recovery is not announced later.
        // Clearing showingFailure_ keeps the branch below from writing a failure reason over the
        // saved message.
        toldRecoveries_ = status.recoveries;
        showingFailure_ = false;
        if (toldFailure_) Show(kTitleSaved, kMessageSaved, SavedSeconds);
    } else if (showingFailure_ && left_ > 0 && status.problem != Problem::None && status.problem != shownProblem_) {
        // The reason changed while the card is up: it says the new one without showing again.
        shownProblem_ = status.problem;
        UIWidgets::SetText(Txt_Message, MessageFor(status.problem, status.retrying));
    }
    if (left_ <= 0) return;
    left_ -= Time::unscaledDeltaTime();
    if (left_ <= 0) {
        left_ = 0;
        showingFailure_ = false;
        UIWidgets::Show(Ga_Notice, false);
    }
}

void UISaveNoticePanel::Show(const char* title, const std::string& message, float seconds) {
    UIWidgets::SetText(Txt_Title, title);
    UIWidgets::SetText(Txt_Message, message);
    UIWidgets::Show(Ga_Notice, true);
    // With left_ at 0, Update would return before its countdown and the card would stay up; the
    // small positive value lets it reach the hiding step.
    left_ = seconds > 0 ? seconds : 0.01f;
}

void UISaveNoticePanel::Reflect(FieldVisitor& v) {
    v.Field("Ga_Notice", Ga_Notice);
    v.Field("Txt_Title", Txt_Title);
    v.Field("Txt_Message", Txt_Message);
    v.Field("ShowSeconds", ShowSeconds);
    v.Field("SavedSeconds", SavedSeconds);
}

}  // namespace qf
