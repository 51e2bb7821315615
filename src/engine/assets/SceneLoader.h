#pragma once
// Loading a scene file's objects into a scene in one go (the scene manager, tools and tests).
// For a sliced build over several frames use SceneBuilder directly.
#include "engine/assets/SceneSource.h"
#include <memory>
#include <string>
#include <vector>

namespace qf {

class GameObject;
class Scene;
class Transform;

class SceneLoader {
public:
    // Adds the file's objects to `scene` (under `parent` if given) and wakes them. On any error the
    // errors are logged, the scene is left as it was, and the result is false.
    static bool LoadInto(Scene& scene, const std::shared_ptr<const SceneSource>& source,
                         Transform* parent = nullptr, std::vector<GameObject*>* roots = nullptr);
    static bool LoadFileInto(Scene& scene, const std::string& path, Transform* parent = nullptr,
                             std::vector<GameObject*>* roots = nullptr);
};

}  // namespace qf
