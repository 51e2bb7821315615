#pragma once
// Scene-wide look: the sky, ambient light and fog. Game code sets these directly; a
// RenderEnvironment component sets them from a scene file.
#include "engine/core/Color.h"
#include <memory>

namespace qf {

class Material;

class RenderSettings {
public:
    // Drawn by cameras that clear to the sky; nullptr: they clear to their background colour.
    static inline std::shared_ptr<Material> skybox;
    static inline Color ambientLight{0.45f, 0.45f, 0.5f, 1.0f};
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.55f, 0.6f, 1.0f};
    static inline float fogStartDistance = 50.0f;   // camera depth where fog begins
    static inline float fogEndDistance = 600.0f;    // and where it hides everything

    static void Reset() {
        skybox.reset();
        ambientLight = {0.45f, 0.45f, 0.5f, 1.0f};
        fog = false;
        fogColor = {0.5f, 0.55f, 0.6f, 1.0f};
        fogStartDistance = 50.0f;
        fogEndDistance = 600.0f;
    }
};

}  // namespace qf
