/*
 * Writes object references as JSON and resolves them back. A target without an owning object is
 * written as null, and reading searches the roots of whichever scene is active at that moment.
 */
#include "engine/driver/DriverFieldContext.h"
#include "engine/assets/ObjectReference.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include <nlohmann/json.hpp>

namespace qf {

Json DriverFieldContext::WriteObjectRef(const Object* target) {
    GameObject* go = ObjectReference::OwnerOf(target);
    if (!go) return nullptr;
    Json asTemplate = ObjectReference::TemplateReferenceTo(go);
    // Templates are tried first; only an object without a template reference is written by its
    // path.
    if (!asTemplate.is_null()) return asTemplate;
    ObjectReference ref;
    ref.path = go->transform()->Path();
    return ref.ToJson();
}

Object* DriverFieldContext::ReadObjectRef(const Json& value, std::string& error) {
    ObjectReference ref;
    if (!ObjectReference::Parse(value, ref, error)) return nullptr;
    return ref.Resolve(SceneManager::GetActiveScene().roots(), error);
}

}  // namespace qf
