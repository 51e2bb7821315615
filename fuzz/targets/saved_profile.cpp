// A saved profile: lines "Key=Value" put into the preference store (a value that reads as a whole
// 32-bit number as an integer, any other as a string; "Key:=Value" always as a string), then the
// profile is loaded as at a launch, its clocks run for a while and its values change as a match and
// the shop change them. Loading never stops on what the store holds.
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/PreferenceStore.h"
#include "game/data/SaveManager.h"
#include "game/runtime/ConfigureManager.h"
#include "game/stage/FloatText.h"
#include "support/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qf;
    fuzz::Init();
    Scene& scene = fuzz::FreshScene("GameScene");
    PreferenceStore& store = PreferenceStore::Current();
    std::string_view input = fuzz::Text(data, size);
    for (int lines = 0; lines < 64 && !input.empty(); ++lines) {
        const size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos || eq == 0) continue;
        const bool text = line[eq - 1] == ':';
        const std::string key(line.substr(0, text ? eq - 1 : eq));
        const std::string_view value = line.substr(eq + 1);
        if (key.empty()) continue;
        if (auto number = FloatText::ParseInt(value); number && !text) store.SetInt(key, *number);
        else store.SetString(key, std::string(value));
    }
    scene.CreateGameObject("ConfigureManager")->AddComponent<ConfigureManager>();
    SaveManager* save = scene.CreateGameObject("SaveManager")->AddComponent<SaveManager>();
    fuzz::Frames(3, 1.0f / 3.0f);
    Clock::Advance(3 * 3600);
    fuzz::Frames(3, 1.0f / 3.0f);
    save->AddPlayerMoney(1000000);
    save->AddPlayerDiamond(-1000000);
    save->playerData.NowHP(-1);
    save->playerData.NowLuckCount(1);
    save->ChallengeMissionDataChange(3, 2);
    save->UnlockEquipment(12);
    fuzz::Frames(2, 1.0f / 3.0f);
    return 0;
}
