/*
 * Converts between object references and their JSON form, relative to the roots set on the
 * context. Writing climbs from the object to the nearest of those roots and records the names on
 * the way; reading parses the value and resolves it against the same roots.
 */
#include "engine/assets/SceneFieldContext.h"
#include "engine/assets/ObjectReference.h"
#include "engine/core/GameObject.h"
#include <algorithm>
#include <nlohmann/json.hpp>

namespace qf {

Json SceneFieldContext::WriteObjectRef(const Object* target) {
    GameObject* go = ObjectReference::OwnerOf(target);
    if (!go) return nullptr;
    // The path from whichever of the file's roots holds the object.
    std::string path = go->name();
    // For Button under Panel under the root UI, the path grows from Button to Panel/Button to
    // UI/Panel/Button and is returned when the climb reaches UI. An object under none of the roots
    // falls through to a template reference.
    for (const Transform* t = go->transform(); t; t = t->parent()) {
        if (std::find(roots_.begin(), roots_.end(), t) != roots_.end()) {
            ObjectReference ref;
            ref.path = path;
            return ref.ToJson();
        }
        if (t->parent()) path = t->parent()->gameObject()->name() + "/" + path;
    }
    return ObjectReference::TemplateReferenceTo(go);
}

Object* SceneFieldContext::ReadObjectRef(const Json& value, std::string& error) {
    ObjectReference ref;
    if (!ObjectReference::Parse(value, ref, error)) return nullptr;
    return ref.Resolve(roots_, error);
}

}  // namespace qf
