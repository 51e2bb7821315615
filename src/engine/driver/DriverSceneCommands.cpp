// Driver commands on scene objects: find, get, set, call, instantiate, scene.
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/driver/Driver.h"
#include "engine/driver/DriverCommands.h"
#include "engine/driver/DriverFieldContext.h"

namespace qf {
namespace {

// Makes lists for error texts: "a" and "b" give "a, b", and an empty list gives "none".
std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "none" : out;
}

// The object's own settings, addressed as the component "GameObject".
struct ObjectSettings {
    // These are copies of the object's state. Reading JSON into them changes nothing in the scene
    // until Set passes them to the object's setters.
    std::string name;
    bool active = true;
    int layer = 0;
    bool activeInHierarchy = true;
    void Reflect(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("active", active);
        v.Field("layer", layer);
        // Left out while reading, as it depends on the parents too and can't be assigned. Set
        // refuses it by name for the same reason.
        if (!v.isReading()) v.Field("activeInHierarchy", activeInHierarchy);
    }
    static ObjectSettings Of(const GameObject& go) {
        return {go.name(), go.activeSelf(), go.layer(), go.activeInHierarchy()};
    }
};

bool IsObjectSettings(const Json& command) {
    auto c = command.find("component");
    return c != command.end() && c->is_string() && c->get<std::string>() == "GameObject";
}

// A field name from the command, checked against the fields the type lists ("" = all fields).
template <class T>
bool FieldName(const Json& command, T& reflected, const std::string& typeName, std::string& field, std::string& error) {
    field.clear();
    auto f = command.find("field");
    if (f == command.end()) return true;
    if (!f->is_string()) {
        error = "\"field\" must be a string";
        return false;
    }
    field = f->get<std::string>();
    // The lister goes through Reflect to collect names, so the check and the error text follow
    // whatever the type reflects, with no second list to maintain.
    FieldVisitor lister = FieldVisitor::Lister();
    reflected.Reflect(lister);
    for (const std::string& n : lister.fieldNames())
        if (n == field) return true;
    error = typeName + " has no field '" + field + "' (fields: " + Joined(lister.fieldNames()) + ")";
    return false;
}

// Returns the bare value for a named field and an object of all fields for an empty name: with
// layer 5, "layer" gives 5, while "" gives an object with "layer": 5 among the others. A field
// that the writer left out gives null.
template <class T>
Json ReadFields(T& reflected, const std::string& field) {
    DriverFieldContext ctx;
    Json all = Json::object();
    FieldVisitor writer = FieldVisitor::Writer(all, ctx, field);
    reflected.Reflect(writer);
    if (field.empty()) return all;
    return all.contains(field) ? all[field] : Json(nullptr);
}

// Reads the JSON into the reflected object itself. For a component that is the live one, while for
// ObjectSettings it is the caller's copy.
template <class T>
bool WriteFields(T& reflected, const Json& fields, std::string& error) {
    DriverFieldContext ctx;
    FieldVisitor reader = FieldVisitor::Reader(fields, ctx);
    reflected.Reflect(reader);
    // Has to run before ok() is asked, as it completes the read.
    reader.FinishRead();
    if (reader.ok()) return true;
    error.clear();
    // Joins all errors with "; ", each without its first character. An empty message would make
    // substr throw.
    for (const std::string& e : reader.errors()) error += (error.empty() ? "" : "; ") + e.substr(1);
    return false;
}

// An object that is not there is a successful answer with "found": false, and FindTarget's text is
// dropped. A command with neither key is an error.
Json Find(const Json& command, Driver&) {
    std::string error;
    if (!command.contains("path") && !command.contains("name"))
        return DriverReply::Error("give the object's \"path\" or \"name\"");
    GameObject* go = Driver::FindTarget(command, error);
    if (!go) return DriverReply::Ok({{"found", false}});
    const Vector3 p = go->transform()->position();
    Json components = Json::array();
    for (const auto& c : go->components()) components.push_back(c->TypeName());
    Json answer = {{"found", true},
                   {"name", go->name()},
                   {"path", go->transform()->Path()},
                   {"activeSelf", go->activeSelf()},
                   {"activeInHierarchy", go->activeInHierarchy()},
                   {"layer", go->layer()},
                   {"position", {p.x, p.y, p.z}},
                   {"childCount", go->transform()->childCount()},
                   {"components", components}};
    // Called once the standard fields are in place, so describers can add to them.
    DriverCommands::DescribeObject(*go, answer);
    return DriverReply::Ok(answer);
}

Json Get(const Json& command, Driver&) {
    std::string error, field;
    // "GameObject" stands for the object's own settings, so it is handled before FindComponent
    // would look for a component of that type.
    if (IsObjectSettings(command)) {
        GameObject* go = Driver::FindTarget(command, error);
        if (!go) return DriverReply::Error(error);
        ObjectSettings s = ObjectSettings::Of(*go);
        if (!FieldName(command, s, "GameObject", field, error)) return DriverReply::Error(error);
        return DriverReply::Ok({{"value", ReadFields(s, field)}});
    }
    Component* c = Driver::FindComponent(command, error);
    if (!c) return DriverReply::Error(error);
    if (!FieldName(command, *c, c->TypeName(), field, error)) return DriverReply::Error(error);
    return DriverReply::Ok({{"value", ReadFields(*c, field)}});
}

// {"field": F, "value": V} sets one field; {"value": {...}} without "field" sets several.
bool FieldsToSet(const Json& command, const std::string& field, Json& fields, std::string& error) {
    auto value = command.find("value");
    if (value == command.end()) {
        error = "give the \"value\" to set";
        return false;
    }
    // {"field": "layer", "value": 5} becomes {"layer": 5}, so both forms of the command reach
    // WriteFields as an object of fields.
    if (!field.empty()) {
        fields = Json::object();
        fields[field] = *value;
        return true;
    }
    if (!value->is_object()) {
        error = "without \"field\", \"value\" is an object of fields";
        return false;
    }
    fields = *value;
    return true;
}

Json Set(const Json& command, Driver&) {
    std::string error, field;
    Json fields;
    if (IsObjectSettings(command)) {
        GameObject* go = Driver::FindTarget(command, error);
        if (!go) return DriverReply::Error(error);
        ObjectSettings s = ObjectSettings::Of(*go);
        if (!FieldName(command, s, "GameObject", field, error) || !FieldsToSet(command, field, fields, error))
            return DriverReply::Error(error);
        // The reader never visits this field, so it gets its own clear answer here, in the
        // single-field and the several-fields form alike.
        if (fields.contains("activeInHierarchy")) return DriverReply::Error("activeInHierarchy is read-only");
        if (!WriteFields(s, fields, error)) return DriverReply::Error(error);
        // Tested on the copy, before any setter runs: a bad layer leaves the name and the active
        // flag unchanged as well.
        if (s.layer < 0 || s.layer > 31) return DriverReply::Error("layer must be from 0 to 31");
        go->SetName(s.name);
        go->SetLayer(s.layer);
        go->SetActive(s.active);
        // Taken from the object again, so the answer shows its state after the setters, including
        // the activeInHierarchy that follows from SetActive.
        ObjectSettings now = ObjectSettings::Of(*go);
        return DriverReply::Ok({{"value", ReadFields(now, field)}});
    }
    Component* c = Driver::FindComponent(command, error);
    if (!c) return DriverReply::Error(error);
    if (!FieldName(command, *c, c->TypeName(), field, error) || !FieldsToSet(command, field, fields, error))
        return DriverReply::Error(error);
    if (!WriteFields(*c, fields, error)) return DriverReply::Error(error);
    // The answer is read back from the component rather than echoed from the command.
    return DriverReply::Ok({{"value", ReadFields(*c, field)}});
}

Json Call(const Json& command, Driver&) {
    std::string error;
    Component* c = Driver::FindComponent(command, error);
    if (!c) return DriverReply::Error(error);
    auto method = command.find("method");
    if (method == command.end() || !method->is_string()) return DriverReply::Error("give the \"method\" to call");
    // The contains test is needed because operator[] on a const Json must not be given an absent
    // key. No "args" means an empty list.
    Json args = command.contains("args") ? command["args"] : Json::array();
    if (!args.is_array()) return DriverReply::Error("\"args\" must be a list");
    DriverFieldContext ctx;
    FieldVisitor caller = FieldVisitor::Caller(method->get<std::string>(), args, ctx);
    // Reflect offers the component's operations to the visitor, which runs the one with the given
    // name during this call.
    c->Reflect(caller);
    // Nothing of that name was offered. A second pass with a lister collects the names that would
    // have worked.
    if (!caller.called()) {
        FieldVisitor lister = FieldVisitor::Lister();
        c->Reflect(lister);
        return DriverReply::Error(std::string(c->TypeName()) + " has no operation '" + method->get<std::string>() +
                                  "' (operations: " + Joined(lister.methodNames()) + ")");
    }
    // The operation was found but the call failed. Only the first error is reported, without its
    // first character.
    if (!caller.ok()) return DriverReply::Error(caller.errors().front().substr(1));
    return DriverReply::Ok({{"result", caller.result()}});
}

// {"cmd": "instantiate", "prefab": "Name", "parent": "Path"}: a copy of the template under the
// parent (at the top of the active scene without one), as the game makes panels and effects.
Json InstantiateCommand(const Json& command, Driver&) {
    auto prefab = command.find("prefab");
    if (prefab == command.end() || !prefab->is_string()) return DriverReply::Error("give the \"prefab\" to make");
    const std::string name = prefab->get<std::string>();
    // Tested first so that an unknown name and a template that fails to load get different
    // answers.
    if (TemplateLibrary::FileOf(name).empty()) return DriverReply::Error("no template named '" + name + "'");
    Transform* parent = nullptr;
    // The parent is resolved before anything is made, so a wrong path leaves no stray copy in the
    // scene.
    if (auto at = command.find("parent"); at != command.end()) {
        if (!at->is_string()) return DriverReply::Error("\"parent\" must be an object's path");
        GameObject* go = SceneManager::GetActiveScene().Find(at->get<std::string>());
        if (!go) return DriverReply::Error("no object at '" + at->get<std::string>() + "'");
        parent = go->transform();
    }
    GameObject* original = Resources::LoadPrefab(name);
    // Instantiate is skipped when the template did not load, and both failures end in the error
    // below.
    GameObject* copy = original ? Instantiate(original, parent) : nullptr;
    if (!copy) return DriverReply::Error("template '" + name + "' could not be made");
    return DriverReply::Ok({{"path", copy->transform()->Path()}});
}

// {"cmd": "scene"} names the active scene; {"cmd": "scene", "load": "Name"} switches at the end of
// the next frame.
Json SceneCommand(const Json& command, Driver&) {
    if (auto load = command.find("load"); load != command.end()) {
        if (!load->is_string()) return DriverReply::Error("\"load\" must be a scene name");
        // An empty path means the name is unknown, so LoadScene is only asked for scenes that have
        // one.
        if (SceneManager::ScenePath(load->get<std::string>()).empty())
            return DriverReply::Error("no scene named '" + load->get<std::string>() + "'");
        SceneManager::LoadScene(load->get<std::string>());
    }
    // Since the switch waits for a frame, a "load" answer still gives the name and roots of the
    // scene being left; "loading" tells about the request.
    Scene& scene = SceneManager::GetActiveScene();
    Json roots = Json::array();
    for (Transform* t : scene.roots()) roots.push_back(t->gameObject()->name());
    return DriverReply::Ok({{"name", scene.name()}, {"loading", SceneManager::isLoading()}, {"roots", roots}});
}

// The names come from a sorted map, so the list is in alphabetical order, not in order of
// registration.
Json Commands(const Json&, Driver&) { return DriverReply::Ok({{"commands", DriverCommands::Names()}}); }

}  // namespace

QF_DRIVER_COMMAND("find", Find);
QF_DRIVER_COMMAND("get", Get);
QF_DRIVER_COMMAND("set", Set);
QF_DRIVER_COMMAND("call", Call);
QF_DRIVER_COMMAND("instantiate", InstantiateCommand);
QF_DRIVER_COMMAND("scene", SceneCommand);
QF_DRIVER_COMMAND("commands", Commands);

}  // namespace qf
