/*
 * Writes every object reference as null and, when reading, sets an error for anything but null.
 */
#include "engine/assets/NullFieldContext.h"
#include <nlohmann/json.hpp>

namespace qf {

Json NullFieldContext::WriteObjectRef(const Object*) { return nullptr; }

Object* NullFieldContext::ReadObjectRef(const Json& value, std::string& error) {
    if (!value.is_null()) error = "references cannot be resolved here";
    return nullptr;
}

}  // namespace qf
