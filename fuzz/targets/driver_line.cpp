// Driver command lines, one per line of the input (at most 16), answered on the small start scene
// built afresh. Every line gets one JSON object back, "ok" true or false, whatever it holds.
// Lines that would only make the run slow are passed over: steps of more than 4 frames and scene
// switches (the same commands with small values stay in).
#include "engine/assets/SceneLoader.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/SceneSource.h"
#include "engine/driver/Driver.h"
#include "support/FuzzWorld.h"
#include <nlohmann/json.hpp>

namespace {

bool Slow(std::string_view line) {
    if (line.find("load") == std::string_view::npos && line.find("frames") == std::string_view::npos) return false;
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object()) return false;
    if (j.contains("load")) return true;
    auto frames = j.find("frames");
    return frames != j.end() && !(frames->is_number() && frames->get<double>() <= 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qf;
    fuzz::Init();
    // The start scene is read once and built afresh for every input: building it is about a
    // twentieth of an input's time (the log history each input used to inherit was most of it),
    // and a fresh scene lets a finding replay on its own exactly as it ran.
    static const auto start = SceneSource::FromFile(SceneManager::ScenePath("Start"), SceneSource::Kind::Scene);
    if (!SceneLoader::LoadInto(fuzz::FreshScene("Start"), start)) fuzz::Fail("the start scene does not load");
    Driver driver;
    std::string_view input = fuzz::Text(data, size);
    for (int lines = 0; lines < 16 && !input.empty() && !driver.quitRequested(); ++lines) {
        const size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        if (Slow(line)) continue;
        const std::string answer = driver.HandleLine(line);
        if (answer.empty()) continue;  // a blank line
        // One JSON object on one line with its "ok" (checked without parsing it again).
        if (answer.front() != '{' || answer.back() != '}' ||
            (answer.find("\"ok\":true") == std::string::npos && answer.find("\"ok\":false") == std::string::npos))
            fuzz::Fail("an answer that is not {\"ok\": ...}");
        if (answer.find('\n') != std::string::npos) fuzz::Fail("an answer of more than one line");
    }
    return 0;
}
