#pragma once
// What the built-in player does on the map besides starting stages: it answers the progression
// pop-ups (the bow gifts, the unlock notice and the request to rate the game, which it closes) and takes the luck wheel's free spin of the day,
// printing one line for each:
//
//     gift: Legend Bow to try for 30 minutes
//     gift: Recurve Bow equipped
//     notice: new equipment in the locker
//     rate us: closed
//     wheel: free spin won 2000 coins
//
// It presses the panels' own handlers, as a tap on their buttons would. On each visit of the map it
// first looks for a second: a gift that follows a result's star animation opens on the map then.
#include <iosfwd>

namespace qf {

class AutoPlayGifts {
public:
    explicit AutoPlayGifts(std::ostream& out) : out_(out) {}

    // One frame on the map: true while a pop-up or the turning wheel keeps the player there.
    bool Step();

private:
    bool AnswerGift();
    bool AnswerNotice();
    bool AnswerRateUs();
    bool SpinWheel();

    std::ostream& out_;
    float looked_ = 0;           // seconds on the map in this visit
    bool giftAnswered_ = false;  // the gift panel on screen has been answered
    bool spinning_ = false;      // the wheel was spun and has not been closed yet
    int spunOnDay_ = -1;         // the day number of the last free spin tried (one try a day)
};

}  // namespace qf
