#pragma once
// The JSON form of a reference to a scene object or component, shared by scene files and the
// driver:
//   null                                     no object
//   {"path": "Root/Child"}                   an object by path (within the file, or the scene)
//   {"prefab": "Name"}                       a template's root object
//   {"prefab": "Name", "path": "Name/Part"}  an object inside a template
// A component field takes the named object's first component of the field's type.
#include "engine/assets/JsonFile.h"
#include <string>
#include <string_view>
#include <vector>

namespace qf {

class GameObject;
class Object;
class Transform;

struct ObjectReference {
    std::string path;
    std::string prefab;

    bool isNull() const { return path.empty() && prefab.empty(); }
    // False (and an error) for a value of another shape; true and isNull() for JSON null.
    static bool Parse(const Json& value, ObjectReference& out, std::string& error);
    Json ToJson() const;

    // The object named: inside the template when "prefab" is given, else among `roots`. nullptr
    // with an error when it names nothing.
    Object* Resolve(const std::vector<Transform*>& roots, std::string& error) const;

    // "A/B/C" among these roots: the first segment names a root, the rest a descendant.
    static GameObject* FindAmong(const std::vector<Transform*>& roots, std::string_view path);
    // The GameObject a scene object or component belongs to (nullptr for none).
    static GameObject* OwnerOf(const Object* target);
    // The reference to an object of the template scene ({"prefab": ..., "path": ...}), null JSON
    // for any other object.
    static Json TemplateReferenceTo(const GameObject* go);
};

}  // namespace qf
