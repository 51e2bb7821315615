/*
 * Builds the duel's settings in layers: the defaults, then the installed JSON file, then the
 * player's. Each layer is read into a copy and checked key by key, so a bad value falls back to
 * the layer below and the good ones still count. The field is chosen the other way round, with the
 * player's file tried first and the installed one only when that gave nothing.
 */
#include "game/data/DuelSettings.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/NullFieldContext.h"
#include "engine/assets/Resources.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/services/DataDirectory.h"
#include "game/stage/StageLine.h"
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace qf {

// The AI's fields are flattened into keys beginning with "ai". ReadFile repeats these key strings
// in its range checks, so a renamed key must change in both places.
void DuelSettings::Reflect(FieldVisitor& v) {
    v.Field("entryEnergy", entryEnergy);
    v.Field("winCoins", winCoins);
    v.Field("drawCoins", drawCoins);
    v.Field("arrows", arrows);
    v.Field("aiName", aiName);
    v.Field("aiFace", aiFace);
    v.Field("aiRatio", ai.Ratio);
    v.Field("aiAimError", ai.AimError);
    v.Field("aiPauseMin", ai.PauseMin);
    v.Field("aiPauseMax", ai.PauseMax);
}

bool DuelSettings::ReadFile(const std::string& path, DuelSettings& settings, bool optional) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        if (!optional) Log::Error("duel settings: " + path + " is missing");
        return optional;
    }
    Json json;
    std::string error;
    if (!JsonFile::Read(path, json, error) || !json.is_object()) {
        Log::Error("duel settings: " + (error.empty() ? path + " is not a JSON object" : error) + "; ignored");
        return false;
    }
    // Starting from a copy of the current settings lets keys absent from the file keep their
    // values, and `settings` still holds the previous ones for the checks below.
    DuelSettings read = settings;
    NullFieldContext ctx;
    FieldVisitor reader = FieldVisitor::Reader(json, ctx);
    read.Reflect(reader);
    reader.FinishRead();
    bool ok = reader.ok();
    for (const std::string& e : reader.errors()) Log::Error("duel settings: " + path + ": " + e + "; ignored");

    // A value out of its range keeps the one it would have replaced.
    auto check = [&](const char* key, bool good, auto& value, const auto& previous, const char* expected) {
        // Only keys found in the file are judged, so an absent key is not blamed for its value.
        if (!reader.wasRead(key) || good) return;
        Log::Error("duel settings: " + path + ": \"" + key + "\" must be " + expected + "; ignored");
        value = previous;
        ok = false;
    };
    check("entryEnergy", read.entryEnergy >= 0, read.entryEnergy, settings.entryEnergy, "0 or more");
    check("winCoins", read.winCoins >= 0, read.winCoins, settings.winCoins, "0 or more");
    check("drawCoins", read.drawCoins >= 0, read.drawCoins, settings.drawCoins, "0 or more");
    check("arrows", read.arrows >= 1 && read.arrows <= 99, read.arrows, settings.arrows, "from 1 to 99");
    check("aiName", !read.aiName.empty(), read.aiName, settings.aiName, "a name");
    check("aiRatio", read.ai.Ratio >= 0 && read.ai.Ratio <= 100, read.ai.Ratio, settings.ai.Ratio, "from 0 to 100");
    check("aiAimError", std::isfinite(read.ai.AimError) && read.ai.AimError >= 0 && read.ai.AimError <= 100,
          read.ai.AimError, settings.ai.AimError, "from 0 to 100");
    check("aiPauseMin", read.ai.PauseMin >= 0 && read.ai.PauseMin <= 60, read.ai.PauseMin, settings.ai.PauseMin,
          "from 0 to 60");
    check("aiPauseMax", read.ai.PauseMax >= 1 && read.ai.PauseMax <= 61, read.ai.PauseMax, settings.ai.PauseMax,
          "from 1 to 61");
    // Compares the merged pair, since a file may set just one of the two. With 5 and 8 in force, a
    // file that sets only "aiPauseMin" to 9 yields 9 and 8, and both return to 5 and 8. Equal
    // values fail too, because the longest pause is PauseMax - 1.
    if (read.ai.PauseMax <= read.ai.PauseMin) {
        Log::Error("duel settings: " + path + ": \"aiPauseMax\" must be greater than \"aiPauseMin\"; both ignored");
        read.ai.PauseMin = settings.ai.PauseMin;
        read.ai.PauseMax = settings.ai.PauseMax;
        ok = false;
    }
    // The copy is taken over even after a complaint: the bad values have been put back by now, and
    // `ok` only tells the caller that there were some.
    settings = read;
    return ok;
}

bool DuelSettings::ReadField(const std::string& path, DuelSettings& settings, bool optional) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        if (!optional) Log::Error("duel settings: the field " + path + " is missing");
        return optional;
    }
    std::string text, error;
    if (!JsonFile::ReadText(path, text, error)) {
        Log::Error("duel settings: " + error + "; the field is not used");
        return false;
    }
    std::string warning;  // the field is no stage of the map: it has no coin rewards
    std::optional<StageData> field = ParseStageLine(FirstLineOf(text), {}, error, warning);
    if (!field) {
        Log::Error("duel settings: " + path + " is not a stage line (" + error + "); the field is not used");
        return false;
    }
    // Set only after a successful parse, so a failed read leaves an earlier field in place.
    settings.field = std::move(field);
    return true;
}

DuelSettings DuelSettings::Load() {
    DuelSettings settings;
    ReadFile(Resources::root() + "/data/duel.json", settings, false);
    ReadFile(DataDirectory::File("duel.json"), settings, true);
    // ReadField also returns true when an optional file is absent, so the result alone does not
    // show that a field was read; `settings.field` is tested as well. A missing or broken player's
    // file thus leads to the installed one, and if that fails too the field stays empty.
    if (!ReadField(DataDirectory::File("duel_field.txt"), settings, true) || !settings.field)
        ReadField(Resources::root() + "/data/duel_field.txt", settings, false);
    return settings;
}

}  // namespace qf
