#pragma once
// References as the driver spells them: {"path": "Full/Scene/Path"} for objects of the active
// scene, {"prefab": "Name"} for templates (see ObjectReference).
#include "engine/assets/ResourcesFieldContext.h"

namespace qf {

class DriverFieldContext : public ResourcesFieldContext {
public:
    Json WriteObjectRef(const Object* target) override;
    Object* ReadObjectRef(const Json& value, std::string& error) override;
};

}  // namespace qf
