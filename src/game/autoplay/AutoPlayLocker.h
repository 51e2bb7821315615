#pragma once
// The built-in player's visit to the equipment locker after a result: when it owns or can pay for
// a bow more powerful than the one in use, it opens the locker, selects the most powerful such bow,
// buys it (which puts it in use) or puts it in use, and leaves the locker again, as a player taps
// through it, printing one of
//
//     locker: bought Hunter Bow (bow 2) for 1500 coins, now in use
//     locker: put Recurve Bow (bow 3) in use
//
// The locker is the one the game has made, or one made from the UI root's template.
#include <iosfwd>

namespace qf {

class AutoPlayLocker {
public:
    // True when another bow is in use now.
    static bool BuyBetterBow(std::ostream& out);
};

}  // namespace qf
