/*
 * Runs a SceneBuilder from start to end in a single call and hands back the top-level objects it
 * made.
 */
#include "engine/assets/SceneLoader.h"
#include "engine/assets/SceneBuilder.h"

namespace qf {

bool SceneLoader::LoadInto(Scene& scene, const std::shared_ptr<const SceneSource>& source, Transform* parent,
                           std::vector<GameObject*>* roots) {
    SceneBuilder builder(scene, source, parent);
    builder.Step(static_cast<size_t>(-1));
    const std::vector<GameObject*> made = builder.roots();
    if (!builder.Finish()) {
        builder.LogErrors();
        // The rollback has destroyed the objects collected in made, so the caller gets an empty
        // list; on success the list is replaced, not appended to.
        if (roots) roots->clear();
        return false;
    }
    if (roots) *roots = made;
    return true;
}

bool SceneLoader::LoadFileInto(Scene& scene, const std::string& path, Transform* parent,
                               std::vector<GameObject*>* roots) {
    return LoadInto(scene, SceneSource::FromFile(path, SceneSource::Kind::Scene), parent, roots);
}

}  // namespace qf
