/*
 * Converts references between JSON, names and live objects. Parse checks the shape and fills the
 * two names, Resolve looks them up in a template or among the given roots, and TemplateReferenceTo
 * goes from an object back to JSON. Paths start with the root's own name in both directions, so a
 * reference made here can be resolved again.
 */
#include "engine/assets/ObjectReference.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include <nlohmann/json.hpp>

namespace qf {

bool ObjectReference::Parse(const Json& value, ObjectReference& out, std::string& error) {
    // Cleared first and filled only after the key checks, so a failed parse leaves a null
    // reference.
    out = {};
    if (value.is_null()) return true;
    static const char* kShape = "expected a reference: null, {\"path\": \"A/B\"} or {\"prefab\": \"Name\"}";
    if (!value.is_object()) {
        error = kShape;
        return false;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (it.key() != "path" && it.key() != "prefab") {
            error = std::string(kShape) + " (unknown key '" + it.key() + "')";
            return false;
        }
        // An empty name is refused because isNull() and Resolve take an empty string to mean that
        // the key was not given.
        if (!it->is_string() || it->get<std::string>().empty()) {
            error = "\"" + it.key() + "\" of a reference must be a non-empty string";
            return false;
        }
    }
    if (auto p = value.find("path"); p != value.end()) out.path = p->get<std::string>();
    if (auto p = value.find("prefab"); p != value.end()) out.prefab = p->get<std::string>();
    // Catches {}, which passes the loop without naming anything; only JSON null may mean no
    // object.
    if (out.isNull()) {
        error = kShape;
        return false;
    }
    return true;
}

Json ObjectReference::ToJson() const {
    if (isNull()) return nullptr;
    Json j = Json::object();
    if (!prefab.empty()) j["prefab"] = prefab;
    if (!path.empty()) j["path"] = path;
    return j;
}

GameObject* ObjectReference::FindAmong(const std::vector<Transform*>& roots, std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // Roots may share a name, so a root without the wanted descendant does not end the search.
    // "A/B/C" tries each root named A and asks it for "B/C".
    for (Transform* r : roots) {
        if (!r || r->gameObject()->name() != first) continue;
        if (slash == std::string_view::npos) return r->gameObject();
        if (Transform* t = r->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

Object* ObjectReference::Resolve(const std::vector<Transform*>& roots, std::string& error) const {
    // A prefab name takes precedence, and `roots` is then not used at all.
    if (!prefab.empty()) {
        GameObject* root = Resources::LoadPrefab(prefab);
        if (!root) {
            error = "reference points nowhere: no template named '" + prefab + "'";
            return nullptr;
        }
        if (path.empty()) return root;
        // The template root is the only root offered, so the path must begin with that object's
        // name.
        GameObject* inner = FindAmong({root->transform()}, path);
        if (!inner) error = "reference points nowhere: no object '" + path + "' in template '" + prefab + "'";
        return inner;
    }
    // A null reference gives nullptr without an error, so callers tell it from a failed lookup by
    // the error text.
    if (path.empty()) return nullptr;
    GameObject* go = FindAmong(roots, path);
    if (!go) error = "reference points nowhere: no object '" + path + "'";
    return go;
}

GameObject* ObjectReference::OwnerOf(const Object* target) {
    if (!target) return nullptr;
    if (auto* go = dynamic_cast<const GameObject*>(target)) return const_cast<GameObject*>(go);
    if (auto* c = dynamic_cast<const Component*>(target)) return c->gameObject();
    return nullptr;
}

Json ObjectReference::TemplateReferenceTo(const GameObject* go) {
    if (!go) return nullptr;
    const GameObject* root = go->transform()->root()->gameObject();
    const std::string name = TemplateLibrary::NameOf(root);
    if (name.empty()) return nullptr;
    ObjectReference ref;
    ref.prefab = name;
    // The root itself needs no path, since Resolve returns the template's root when the path is
    // empty.
    if (root != go) ref.path = go->transform()->Path();
    return ref.ToJson();
}

}  // namespace qf
