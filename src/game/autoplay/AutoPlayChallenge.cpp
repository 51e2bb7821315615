/*
 * Drives the visit as a small state machine, stepped once a frame, that calls the panels' handlers
 * directly. Open must succeed before Look starts, a missing menu or map leads straight to Done,
 * and Done is final. Step's return value tells the caller whether this frame belonged to the
 * visit.
 */
#include "game/autoplay/AutoPlayChallenge.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/match/UIWidgets.h"
#include "game/menus/UIChallengePanel.h"
#include "game/menus/UIMainMenuPanel.h"
#include "game/menus/UISignInPanel.h"
#include "game/menus/UIStageMainPanel.h"
#include "game/menus/UISubActivePanel.h"
#include <ostream>

namespace qf {
namespace {
constexpr float kLookSeconds = 1.0f;

bool Showing(const Component* panel) { return panel && panel->gameObject()->activeInHierarchy(); }
}  // namespace

// Closes at most one panel a call, the supply panel first; if both are open, the sign-in panel
// goes on the next frame.
bool AutoPlayChallenge::CloseOffers() {
    if (UISubActivePanel* supply = UISubActivePanel::_inst.get(); Showing(supply) && supply->But_Close) {
        supply->OnClick(supply->But_Close->gameObject());
        return true;
    }
    if (UISignInPanel* signIn = UISignInPanel::_inst.get(); Showing(signIn) && signIn->m_butClose) {
        signIn->OnClick(signIn->m_butClose->gameObject());
        return true;
    }
    return false;
}

bool AutoPlayChallenge::Step() {
    switch (state_) {
        case State::Open: {
            UIMainMenuPanel* menu = UIMainMenuPanel::_inst.get();
            if (!menu || !UIChallengePanel::Available() || !UIWidgets::IsShowing(menu->BtnChallengeMap)) {
                state_ = State::Done;
                return false;
            }
            menu->Bottom_BtnClick(menu->BtnChallengeMap.get());
            // The click returns no result, so success is read from the map itself.
            if (!UIChallengePanel::IsOpen()) {
                state_ = State::Done;
                return false;
            }
            looked_ = 0;
            state_ = State::Look;
            return true;
        }
        case State::Look: {
            if (CloseOffers()) return true;
            UIChallengePanel* map = UIChallengePanel::_inst.get();
            if (!map || !UIChallengePanel::IsOpen()) {
                state_ = State::Done;
                return false;
            }
            // Frames spent closing offers return earlier and add nothing to looked_, so the second
            // counts only unobstructed viewing. A celebration prolongs the look past it.
            if (looked_ < kLookSeconds || map->Celebrating()) {
                looked_ += Time::deltaTime();
                return true;
            }
            const int cleared = UIStageMainPanel::ClearedStages();
            const int missions = UIChallengePanel::StageCount();
            out_ << "challenge map: " << missions << " missions, " << cleared << " cleared, ";
            if (cleared < missions) out_ << "next mission " << cleared + 1 << "\n";
            else out_ << "every mission won\n";
            out_.flush();
            map->CloseChallengeMap();
            state_ = State::Done;
            // Still true on the closing frame; the next call finds Done and returns false.
            return true;
        }
        case State::Done: return false;
    }
    return false;
}

}  // namespace qf
