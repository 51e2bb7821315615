#pragma once
// A context that resolves no references to scene objects, for files and values read outside a
// scene (materials, meshes, catalogues, tests). Asset fields still name assets in Resources.
#include "engine/assets/ResourcesFieldContext.h"

namespace qf {

class NullFieldContext : public ResourcesFieldContext {
public:
    Json WriteObjectRef(const Object* target) override;
    Object* ReadObjectRef(const Json& value, std::string& error) override;
};

}  // namespace qf
