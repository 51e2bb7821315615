#pragma once
// The duel against the AI archer: what it costs, what it pays, the arrows of each fighter, the AI's
// name, portrait and skill, and the field it is shot on. The values come from
// assets/data/duel.json and then, key by key, from duel.json in the player's data directory when
// that file exists (so a tester can change the stake or the AI without touching the game's files):
//
//   {"entryEnergy": 1, "winCoins": 300, "drawCoins": 100, "arrows": 5, "aiName": "Robin",
//    "aiFace": "face_ai", "aiRatio": 40, "aiAimError": 0.3, "aiPauseMin": 5, "aiPauseMax": 8}
//
// The field is a stage line (world map, wind level, the targets and their motion programs) in
// assets/data/duel_field.txt, or in duel_field.txt of the data directory when that file exists. A
// missing or broken file, or a bad value, is reported and leaves what it would have set as it is.
#include "game/data/AIData.h"
#include "game/stage/StageData.h"
#include <optional>
#include <string>

namespace qf {

class FieldVisitor;

struct DuelSettings {
    int entryEnergy = 1;   // energy spent when the player confirms the duel
    int winCoins = 300;    // coins for winning it (more points than the AI)
    int drawCoins = 100;   // coins for a draw; a loss pays nothing
    int arrows = 5;        // each fighter's arrows
    std::string aiName = "Robin";
    std::string aiFace = "face_ai";  // the AI's portrait, a sprite by name
    AIData ai;
    std::optional<StageData> field;  // nothing when no field file could be read

    // The files above.
    static DuelSettings Load();
    // Reads the keys present in `path` into `settings`; false (and an error line per problem) when
    // the file exists but cannot be read, or a key is unknown or has a wrong type or value. An absent
    // file is no error when `optional`.
    static bool ReadFile(const std::string& path, DuelSettings& settings, bool optional);
    // The field's stage line in `path` into `settings.field`; false (and an error line) when the
    // file cannot be read or is not a stage line. An absent file is no error when `optional`.
    static bool ReadField(const std::string& path, DuelSettings& settings, bool optional);

    void Reflect(FieldVisitor& v);
};

}  // namespace qf
