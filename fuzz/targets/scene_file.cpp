// A scene file (first byte even) or a template file (odd) read, built into a fresh scene and run
// for two frames, so that the physics, the renderers' bounds and every woken component see what
// the file set. Whatever the file holds, building it either succeeds or reports errors.
#include "engine/assets/SceneLoader.h"
#include "engine/assets/SceneSource.h"
#include "engine/core/Scene.h"
#include "support/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qf;
    fuzz::Init();
    if (size == 0) return 0;
    const auto kind = data[0] % 2 == 0 ? SceneSource::Kind::Scene : SceneSource::Kind::Template;
    auto source = SceneSource::FromText(fuzz::Text(data + 1, size - 1), "fuzz.json", kind, "Fuzzed");
    if (!source->ok()) return 0;
    Scene& scene = fuzz::FreshScene();
    if (!SceneLoader::LoadInto(scene, source)) return 0;
    fuzz::Frames(2, 1.0f / 30.0f);
    return 0;
}
