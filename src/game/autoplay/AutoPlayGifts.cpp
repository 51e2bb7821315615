/*
 * Gives the built-in player one action per frame on the map: Step tries the pop-ups first and the
 * wheel last, and the first helper to return true ends the frame. Panels are found through their
 * shared instances, and a missing or hidden one means there is nothing to answer. State kept
 * between frames stops an open gift from being answered twice and carries a spin from its start to
 * its closing.
 */
#include "game/autoplay/AutoPlayGifts.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/data/DataManager.h"
#include "game/data/SaveManager.h"
#include "game/match/UIWidgets.h"
#include "game/menus/UIDoubleRewardPanel.h"
#include "game/menus/UIGotBowPanel.h"
#include "game/menus/UILuckRewardPanel.h"
#include "game/menus/UIRateUsPanel.h"
#include "game/menus/UIUnLockPanel.h"
#include <ostream>
#include <string>

namespace qf {
namespace {

constexpr float kLookSeconds = 1.0f;

bool Showing(const Component* panel) { return panel && panel->gameObject()->activeInHierarchy(); }

std::string BowName(int id) {
    const EquipmentDataPrefab* record = DataManager::_inst ? DataManager::_inst->FindEquipment(id) : nullptr;
    return record ? record->equipmentName : "bow " + std::to_string(id);
}

// Whole days, so two times on one date compare equal: a date at 172800 seconds gives 2.
int DayNumber(const DateTime& t) { return static_cast<int>(t.Date().seconds / 86400); }

}  // namespace

bool AutoPlayGifts::Step() {
    if (AnswerGift() || AnswerNotice() || AnswerRateUs() || SpinWheel()) return true;
    // Only quiet frames count toward the wait. With frames of 0.25 s, four return true and the
    // fifth lets the player go.
    if (looked_ < kLookSeconds) {
        looked_ += Time::deltaTime();
        return true;
    }
    looked_ = 0;  // the player leaves the map; the next visit looks again
    return false;
}

bool AutoPlayGifts::AnswerGift() {
    UIGotBowPanel* gift = UIGotBowPanel::_inst.get();
    if (!Showing(gift)) {
        // Cleared once the panel is gone, so that the next gift gets its own answer.
        giftAnswered_ = false;
        return false;
    }
    if (giftAnswered_) return true;  // the confirmation is up; the panel closes itself
    giftAnswered_ = true;
    const std::string name = BowName(static_cast<int>(gift->_curType));
    switch (gift->_curType) {
        case GotBowType::TimeBow11:
            out_ << "gift: " << name << " to try for 30 minutes\n";
            gift->OnClose(nullptr);
            break;
        case GotBowType::GotBow3:
            out_ << "gift: " << name << " equipped\n";
            gift->OnEquip(nullptr);
            break;
        case GotBowType::GotBow2: {
            const SaveManager* save = SaveManager::_inst.get();
            // Claimed only while the save holds no first-login value; otherwise, or without a
            // save, the panel is closed and no line is printed.
            if (save && save->GetStrFristLoginValue().empty()) {
                out_ << "gift: " << name << " claimed\n";
                gift->OnEquip(nullptr);
            } else {
                gift->OnClose(nullptr);
            }
            break;
        }
    }
    return true;
}

bool AutoPlayGifts::AnswerNotice() {
    UIUnLockPanel* notice = UIUnLockPanel::_inst.get();
    if (!Showing(notice)) return false;
    out_ << "notice: new equipment in the locker\n";
    notice->OnClose(nullptr);
    return true;
}

bool AutoPlayGifts::AnswerRateUs() {
    UIRateUsPanel* rateUs = UIRateUsPanel::_inst.get();
    if (!rateUs || !rateUs->This_Ga || !rateUs->This_Ga->activeInHierarchy()) return false;
    out_ << "rate us: closed\n";
    rateUs->BtnClick(rateUs->BtnClose ? rateUs->BtnClose->gameObject() : nullptr);
    // A panel without its close button is hidden so that the map is not left covered.
    UIWidgets::Show(rateUs->This_Ga, false);
    return true;
}

bool AutoPlayGifts::SpinWheel() {
    UILuckRewardPanel* wheel = UILuckRewardPanel::_inst.get();
    // Comes before the day check: spunOnDay_ already holds today, so that check would give up a
    // wheel still turning.
    if (spinning_) {
        if (Showing(wheel) && wheel->_rotate) return true;
        spinning_ = false;
        if (UIDoubleRewardPanel* reward = UIDoubleRewardPanel::_inst.get(); Showing(reward)) reward->GetReward(false);
        if (Showing(wheel)) wheel->OnReceivel(nullptr);
        return true;
    }
    SaveManager* save = SaveManager::_inst.get();
    const DateTime now = Clock::Now();
    if (!save || SameDay(save->DateTime_NewDayLuck, now) || spunOnDay_ == DayNumber(now)) return false;
    // Noted before the panel opens, so a try that fails below is not repeated on every frame of
    // the day.
    spunOnDay_ = DayNumber(now);
    wheel = UILuckRewardPanel::GetOrCreate();
    if (!wheel) return false;
    wheel->OpenLuckRewardPanel();
    if (!wheel->m_ButSpin2 || !wheel->m_ButSpin2->gameObject()->activeSelf()) {
        wheel->OnReceivel(nullptr);
        return false;
    }
    wheel->OnSpin(wheel->m_ButSpin2->gameObject());
    // _rotate tells whether the spin took hold; if not, the wheel is closed at once and the player
    // is not kept waiting.
    if (!wheel->_rotate) {
        wheel->OnReceivel(nullptr);
        return false;
    }
    out_ << "wheel: free spin won " << UILuckRewardPanel::PrizeText(wheel->_currReward) << "\n";
    spinning_ = true;
    return true;
}

}  // namespace qf
