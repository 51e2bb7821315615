#pragma once
// Builds the objects of a SceneSource into a scene, in two passes: first every object and
// component is created (inside Scene::BeginBuild, so nothing wakes), then every serialized field
// is applied through the FieldVisitor, with references resolved by path within the file (within
// a template instance for the instance's own fields). Finish()
// closes the build: Awake and OnEnable run in file order; or, if anything failed, everything that
// was created is destroyed again and no Awake has run.
//
// The work is split into steps (one per object, then one per component) so that a scene can be
// built in slices over several frames.
#include "engine/assets/SceneFieldContext.h"
#include "engine/assets/SceneSource.h"
#include "engine/core/Ref.h"
#include <memory>
#include <string>
#include <vector>

namespace qf {

class Component;
class GameObject;
class Scene;
class Transform;

class SceneBuilder {
public:
    // The file's roots go under `parent` (or become roots of the scene).
    SceneBuilder(Scene& scene, std::shared_ptr<const SceneSource> source, Transform* parent = nullptr);
    // An unfinished build is rolled back.
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // Runs up to `maxSteps` steps; true once every step has run (or the build failed).
    bool Step(size_t maxSteps);
    // Runs the first pass to its end (every object exists, no field is set yet).
    void CreateAll();
    bool objectsCreated() const { return created_ == source_->objects().size(); }
    bool done() const { return fatal_ || (objectsCreated() && fieldsDone_ == jobs_.size()); }
    size_t stepsDone() const { return created_ + fieldsDone_; }
    size_t stepCount() const { return source_->objects().size() + source_->componentCount(); }
    float progress() const;

    // Completes any remaining steps, then wakes everything (true) or rolls back (false).
    bool Finish();
    bool finished() const { return finished_; }

    bool failed() const { return !errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }
    // Writes every error as an error line (the first few dozen), then a summary line.
    void LogErrors() const;
    // The file's top-level objects, in file order (empty after a rollback).
    std::vector<GameObject*> roots() const;
    Scene& scene() const { return scene_; }

private:
    struct FieldJob {
        Ref<Component> component;
        const Json* json;
        std::string path;
        bool isTransform;
        int scope;
        const std::vector<SceneSource::FieldOverride>* overrides;  // nullptr for none
    };
    void CreateObject(size_t index);
    void ApplyFields(FieldJob& job);
    void Read(Component& c, const Json& json, const std::string& path, int scope, bool claimEnabled);
    void SetScopeRoots();
    void Fatal(const std::string& path, const std::string& message);
    void RollBack();

    Scene& scene_;
    std::shared_ptr<const SceneSource> source_;
    Ref<Transform> parent_;
    bool hasParent_ = false;
    std::vector<Ref<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<FieldJob> jobs_;
    size_t created_ = 0;
    size_t fieldsDone_ = 0;
    std::vector<SceneFieldContext> contexts_;  // one per scope of the source
    std::vector<std::string> errors_;
    bool fatal_ = false;  // the first pass cannot go on; field errors only accumulate
    bool finished_ = false;
};

}  // namespace qf
