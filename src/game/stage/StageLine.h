#pragma once
// The stage line: one stage record as text, eleven or more comma-separated fields in fixed order,
// each a key text followed by its value:
//   StageID_7,StageType_1,StageMap_1,ArrowNumber_5,Star1_30,Star2_40,Star3_50,WindForce_0.5,
//   WindDirection_90,TimeLimit_0,TargetContect_<placement string, which holds commas itself>
// Fields are taken by position; their key text is removed, not verified. The coin rewards are not
// in the line: they come from the tuning values' StageCoinList.
#include "engine/core/Math.h"
#include "game/stage/StageData.h"
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

// The record, or nothing with the reason in `error` when the line does not fit the grammar. A
// StageID outside `stageCoins` still gives a record, with no coins and the reason in `warning`.
std::optional<StageData> ParseStageLine(std::string_view line, const std::vector<Vector3>& stageCoins,
                                        std::string& error, std::string& warning);

// The stage line of `stage`, as the stage editor writes it: the ten fields with their key texts in
// the order above, then "TargetContect_" and the placement string. The wind is written in its
// shortest general form (0.5, 3, 1E-05); the coin rewards are not written. ParseStageLine reads it
// back to the same record (coins aside).
std::string WriteStageLine(const StageData& stage);

// The first line of a stage file's text (a line feed, a carriage return or both end it; a UTF-8
// byte-order mark is skipped).
std::string FirstLineOf(std::string_view text);

// Every line of a stage file's text, in order.
std::vector<std::string> LinesOf(std::string_view text);

}  // namespace qf
