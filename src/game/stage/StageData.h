#pragma once
// One PVE stage or challenge mission, parsed from its stage line (see StageLine.h). Owned by
// whoever asked for it; the match controller keeps the current one.
#include "engine/core/FieldVisitor.h"
#include <cstdint>
#include <optional>
#include <string>

namespace qf {

struct StageData {
    int32_t StageID = 0;      // stage number from 1; the stage file's name
    int32_t StageType = 0;    // 1 arrows, 2 zombies, 3 time limit, 4 animals; also picks the sky
    int32_t StageMap = 0;     // world map number from 1
    int32_t ArrowNumber = 0;  // arrows allowed (kinds 1 and 4)
    int32_t Star1 = 0;        // score of the first star (the target score shown in the match)
    int32_t Star2 = 0;
    int32_t Star3 = 0;        // the score bar is full here
    int32_t Star1Coin = 0;    // coins for each star, from the tuning values' StageCoinList
    int32_t Star2Coin = 0;
    int32_t Star3Coin = 0;
    float WindForce = 0;      // wind level; the match uses its whole part
    int32_t WindDirection = 0;  // as authored; the match rolls its own direction
    int32_t TimeLimit = 0;    // seconds allowed (kind 3), 0 otherwise
    std::string TargetContect;  // the placement string of every target

    void Reflect(FieldVisitor& v);
};

// Stage kinds (StageType).
namespace StageKind {
inline constexpr int32_t Arrow = 1;
inline constexpr int32_t Zombie = 2;
inline constexpr int32_t Time = 3;
inline constexpr int32_t Animal = 4;
}  // namespace StageKind

}  // namespace qf
