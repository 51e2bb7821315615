// The authored data files, by the first byte: the equipment records, the ad settings, a mesh (a
// primitive shape or vertex lists, built) and an animation clip.
#include "engine/animation/AnimationClip.h"
#include "engine/assets/JsonFile.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshLoader.h"
#include "engine/services/RewardedVideoSettings.h"
#include "game/equipment/EquipmentCatalogueFile.h"
#include "support/FuzzWorld.h"
#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qf;
    fuzz::Init();
    if (size == 0) return 0;
    const std::string_view text = fuzz::Text(data + 1, size - 1);
    switch (data[0] % 4) {
        case 0:
            (void)ReadEquipmentCatalogueText(text, "equipment.json");
            break;
        case 1: {
            RewardedVideoSettings settings;
            (void)RewardedVideoSettings::ReadText(text, "ads.json", settings);
            break;
        }
        case 2: {
            Json json;
            std::string error;
            if (!JsonFile::Parse(text, "mesh.json", json, error)) break;
            if (std::shared_ptr<Mesh> mesh = MeshLoader::FromJson(json, "mesh.json", error)) mesh->RecalculateBounds();
            break;
        }
        case 3: {
            Json json;
            std::string error;
            if (JsonFile::Parse(text, "clip.json", json, error)) (void)AnimationClip::FromJson(json, error);
            break;
        }
    }
    return 0;
}
