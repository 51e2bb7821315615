#pragma once
// The built-in player's one look at the challenge map, on its first visit of the stage map after a
// stage: it presses the main menu's challenge map button, looks at the map for a second, prints
//
//     challenge map: 15 missions, 2 cleared, next mission 3
//
// closes the daily supply or sign-in panel the opening offers, and goes back to the stage map with
// the map's own back button. Without the map's template on the UI root it prints nothing and the
// look is over. It presses the panels' own handlers, as a tap on their buttons would.
#include <iosfwd>

namespace qf {

class AutoPlayChallenge {
public:
    explicit AutoPlayChallenge(std::ostream& out) : out_(out) {}

    // One frame on the map: true while the look keeps the player there.
    bool Step();
    bool done() const { return state_ == State::Done; }

private:
    enum class State { Open, Look, Done };
    // Closes the panels the opening offers; true when one was closed this frame.
    static bool CloseOffers();

    std::ostream& out_;
    State state_ = State::Open;
    float looked_ = 0;
};

}  // namespace qf
