#pragma once
// References as the driver spells them: {"path": "Full/Scene/Path"} for objects of the active
// scene, {"prefab": "Name"} for templates (see ObjectReference).
#include "engine/core/FieldVisitor.h"

namespace qf {

class DriverFieldContext : public FieldContext {
public:
    Json WriteObjectRef(const Object* target) override;
    Object* ReadObjectRef(const Json& value, std::string& error) override;
};

}  // namespace qf
