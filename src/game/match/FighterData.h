#pragma once
// One fighter of a duel: the human player and the AI archer each have one, made by the match
// controller on its first frame and kept between matches.
#include "engine/core/FieldVisitor.h"
#include <memory>
#include <string>

namespace qf {

class Sprite;

struct FighterData {
    std::string Name;               // display name
    std::shared_ptr<Sprite> Face;   // portrait
    int Arrow = 0;                  // arrows left; each scored shot takes one
    int NowScore = 0;               // score of the last shot
    int AllScore = 0;               // sum of the duel's scores
    int GetMoney = 0;               // coins won in the duel

    void Reflect(FieldVisitor& v);
};

}  // namespace qf
