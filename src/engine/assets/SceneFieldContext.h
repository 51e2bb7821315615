#pragma once
// How scene and template files spell references: objects of the same file by path from the file's
// roots, templates by {"prefab": "Name"}, assets by name (see ObjectReference).
#include "engine/assets/ResourcesFieldContext.h"
#include <vector>

namespace qf {

class Transform;

class SceneFieldContext : public ResourcesFieldContext {
public:
    SceneFieldContext() = default;
    explicit SceneFieldContext(std::vector<Transform*> roots) : roots_(std::move(roots)) {}
    void SetRoots(std::vector<Transform*> roots) { roots_ = std::move(roots); }

    Json WriteObjectRef(const Object* target) override;
    Object* ReadObjectRef(const Json& value, std::string& error) override;

private:
    std::vector<Transform*> roots_;
};

}  // namespace qf
