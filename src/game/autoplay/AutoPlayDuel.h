#pragma once
// The built-in player's duel against the AI archer, played once after the first stage area (or
// after the run's last stage when the run ends inside that area). It taps the main menu's Duel
// button and START in the message box (which spends the entry energy), shoots its arrows as on a
// stage (AutoPlayer), and prints each fighter's shots and the winner:
//
//     duel: 5 arrows each against Robin, entry 1 energy
//     duel shot 1: Target_12 scored 6
//     duel AI shot 1: Target_12 scored 6
//     duel result: YOU 46, Robin 28: YOU win, 300 coins
//
// With too little energy, or no duel to be had, it says so and the run goes on.
#include <iosfwd>
#include <string>

namespace qf {

class AutoPlayDuel {
public:
    explicit AutoPlayDuel(std::ostream& out) : out_(out) {}

    bool played() const { return played_; }
    // Starts the duel through the Duel button's handlers; false (with a line) when no duel starts.
    bool Start();
    // Watches the duel before each frame: prints the AI's scored shots and, once, the result. True
    // while the duel is on screen (until its fade back to the menu).
    bool Step();
    // The player still has arrows to shoot.
    bool PlayerHasArrows() const;
    // Fighter 1's count took a shot since the last Step.
    bool PlayerScored() const { return playerScored_; }
    // Fighter 1's points so far (what the player's shot lines are counted from).
    static int Points();

private:
    std::ostream& out_;
    bool played_ = false;
    bool reported_ = false;
    bool playerScored_ = false;
    int playerArrows_ = 0, aiArrows_ = 0, aiShots_ = 0;
    std::string aiTarget_;  // what the AI was aiming at before its last shot was scored
};

}  // namespace qf
