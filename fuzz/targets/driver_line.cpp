// Driver command lines, one per line of the input (at most 16), answered on the small start scene
// after a fresh load. Every line gets one JSON object back, "ok" true or false, whatever it holds.
// Lines that would only make the run slow are passed over: steps of more than 4 frames and scene
// switches (the same commands with small values stay in).
#include "engine/assets/SceneManager.h"
#include "engine/driver/Driver.h"
#include "support/FuzzWorld.h"
#include <nlohmann/json.hpp>

namespace {

bool Slow(std::string_view line) {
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
    fuzz::FreshScene();
    if (!SceneManager::LoadSceneImmediate("Start")) fuzz::Fail("the start scene does not load");
    Driver driver;
    std::string_view input = fuzz::Text(data, size);
    for (int lines = 0; lines < 16 && !input.empty() && !driver.quitRequested(); ++lines) {
        const size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        if (Slow(line)) continue;
        const std::string answer = driver.HandleLine(line);
        if (answer.empty()) continue;  // a blank line
        const nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
        if (!parsed.is_object() || !parsed.contains("ok") || !parsed["ok"].is_boolean())
            fuzz::Fail("an answer that is not {\"ok\": ...}");
    }
    return 0;
}
