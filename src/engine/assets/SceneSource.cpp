/*
 * Checks a scene or template document and flattens it into a list of object entries that a builder
 * can walk without recursion. Entries point into the JSON they came from, so the source keeps its
 * own document and the document of each template it places. Placed templates are expanded on the
 * spot, each with a scope of its own that says where its references start. Mistakes are collected
 * with their path in the file, and the outline goes on where it can, so one pass reports many of
 * them.
 */
#include "engine/assets/SceneSource.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/ComponentRegistry.h"
#include <algorithm>

namespace qf {
namespace {
// The key template is absent because a node that has it goes to AddInstance before the keys are
// compared with this list. On an ordinary object, overrides is therefore an unknown key.
const char* const kObjectKeys[] = {"name", "active", "layer", "transform", "rect", "components", "children"};

bool IsObjectKey(const std::string& key) {
    for (const char* k : kObjectKeys)
        if (key == k) return true;
    return false;
}

// The rect of a UI object is a RectTransform unless the entry names another type.
constexpr const char* kRectTransformType = "RectTransform";
}  // namespace

// The document is moved into the source before the outline starts, since the entries keep pointers
// into document_ and not into the argument.
std::shared_ptr<SceneSource> SceneSource::FromJson(Json document, std::string label, Kind kind,
                                                   const std::string& defaultName) {
    auto source = std::make_shared<SceneSource>();
    source->label_ = std::move(label);
    source->kind_ = kind;
    source->document_ = std::move(document);
    source->Outline(defaultName);
    return source;
}

// Text that does not parse still yields a source, holding the label and the error but no objects.
// Callers get a non-null result and look at its errors.
std::shared_ptr<SceneSource> SceneSource::FromText(std::string_view text, std::string label, Kind kind,
                                                   const std::string& defaultName) {
    Json document;
    std::string error;
    if (!JsonFile::Parse(text, label, document, error)) {
        auto source = std::make_shared<SceneSource>();
        source->label_ = std::move(label);
        source->kind_ = kind;
        source->errors_.push_back(error);
        return source;
    }
    return FromJson(std::move(document), std::move(label), kind, defaultName);
}

// The path doubles as the label, so messages start with the file they are about.
std::shared_ptr<SceneSource> SceneSource::FromFile(const std::string& path, Kind kind, const std::string& defaultName) {
    std::string text, error;
    if (!JsonFile::ReadText(path, text, error)) {
        auto source = std::make_shared<SceneSource>();
        source->label_ = path;
        source->kind_ = kind;
        source->errors_.push_back(error);
        return source;
    }
    return FromText(text, path, kind, defaultName);
}

// A wrong name in the third object of level.json reads: level.json: /objects/2/name: expected a
// string. An empty path, meaning the whole document, is shown as a slash.
void SceneSource::Error(const std::string& path, const std::string& message) {
    errors_.push_back(label_ + ": " + (path.empty() ? "/" : path) + ": " + message);
}

void SceneSource::Outline(const std::string& defaultName) {
    if (!document_.is_object()) {
        Error("", kind_ == Kind::Scene ? "a scene file holds a JSON object {\"objects\": [...]}"
                                       : "a template file holds one object (a JSON object)");
        return;
    }
    // A template document is itself the single top-level object, so its paths start empty. The
    // objects of a scene start under /objects/ and their index.
    if (kind_ == Kind::Template) {
        AddObject(document_, -1, "", defaultName, 0);
        return;
    }
    for (auto it = document_.begin(); it != document_.end(); ++it)
        if (it.key() != "objects") Error("/" + it.key(), "unknown key (a scene file holds \"objects\")");
    auto objects = document_.find("objects");
    if (objects == document_.end()) {
        Error("", "missing \"objects\"");
        return;
    }
    if (!objects->is_array()) {
        Error("/objects", "expected a list of objects");
        return;
    }
    for (size_t i = 0; i < objects->size(); ++i)
        AddObject((*objects)[i], -1, "/objects/" + std::to_string(i), "GameObject", 0);
}

// Two scopes meet here: the template's own objects get a new one, while the overrides keep the
// scope of the file that places the instance.
void SceneSource::AddInstance(const Json& node, int parent, const std::string& path, int scope) {
    for (auto it = node.begin(); it != node.end(); ++it)
        if (it.key() != "template" && it.key() != "overrides")
            Error(path + "/" + it.key(), "unknown key (a template instance takes \"template\" and \"overrides\")");
    const Json& named = node["template"];
    if (!named.is_string() || named.get<std::string>().empty())
        return Error(path + "/template", "expected the template's name");
    const std::string name = named.get<std::string>();
    // placing_ holds the templates being expanded at this moment. If A places B and B places A,
    // the list is A, B when A comes up again, and the recursion stops with an error. Placing A
    // twice side by side is fine, because its name is popped after each expansion.
    if (std::find(placing_.begin(), placing_.end(), name) != placing_.end())
        return Error(path + "/template", "template '" + name + "' places itself");
    const std::string file = TemplateLibrary::FileOf(name);
    if (file.empty()) return Error(path + "/template", "no template named '" + name + "'");
    std::string text, error;
    auto document = std::make_unique<Json>();
    if (!JsonFile::ReadText(file, text, error) || !JsonFile::Parse(text, file, *document, error))
        return Error(path + "/template", error);
    if (!document->is_object()) return Error(path + "/template", file + ": a template file holds one object");

    // The template's root will land at this index, as AddObject appends an entry before it handles
    // children. If the root is itself a template instance, the inner root takes the same index,
    // and both sets of overrides reach it.
    const size_t root = objects_.size();
    const int instanceScope = static_cast<int>(scopeRoots_.size());
    scopeRoots_.push_back(static_cast<int>(root));
    // Each document lives behind its own pointer, so the entries' pointers into it stay valid when
    // templates_ grows.
    templates_.push_back(std::move(document));
    placing_.push_back(name);
    // The bracketed part marks the crossing into another file: child 1 of a Tree placed by object
    // 0 has the path /objects/0[template Tree]/children/1.
    AddObject(*templates_.back(), parent, path + "[template " + name + "]", name, instanceScope);
    placing_.pop_back();
    // No new entry means that the template's root was rejected; its error is already recorded, and
    // there is nothing to attach overrides to.
    if (auto overrides = node.find("overrides"); overrides != node.end() && objects_.size() > root)
        AddOverrides(*overrides, root, path + "/overrides", scope);
}

// Overrides reach only the components of the instance's root, matched by exact type name. If the
// root has two components of one type, the first gets the override. The transform is kept apart
// from the component list, so it cannot be named here.
void SceneSource::AddOverrides(const Json& list, size_t root, const std::string& path, int scope) {
    if (!list.is_array()) return Error(path, "expected a list of {\"type\": \"Name\", ...fields}");
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& o = list[i];
        const std::string opath = path + "/" + std::to_string(i);
        auto type = o.is_object() ? o.find("type") : o.end();
        if (!o.is_object() || type == o.end() || !type->is_string()) {
            Error(opath, "expected {\"type\": \"Name\", ...fields}");
            continue;
        }
        // The reference stays valid through the loop body because no object is added while
        // overrides are attached.
        std::vector<ComponentEntry>& components = objects_[root].components;
        auto target = std::find_if(components.begin(), components.end(),
                                   [&](const ComponentEntry& c) { return c.type == type->get<std::string>(); });
        if (target == components.end()) {
            Error(opath + "/type", "the template's root has no component '" + type->get<std::string>() + "'");
            continue;
        }
        // Several overrides for the same component are kept in list order, the order in which the
        // builder applies them.
        target->overrides.push_back({&o, opath, scope});
    }
}

// Adds the node's entry first and then its children, so a parent's index is lower than those of
// its children. The builder depends on this, as it looks up the parent among the objects already
// created. A bad value is reported and its default kept, so the rest of the node is still checked.
void SceneSource::AddObject(const Json& node, int parent, const std::string& path, const std::string& defaultName,
                            int scope) {
    if (!node.is_object()) {
        Error(path, "expected an object (a JSON object)");
        return;
    }
    // depth_ is 0 for a top-level object and grows by one for each level of children, through
    // placed templates as well. It bounds the recursion on deeply nested input.
    if (depth_ >= kMaxObjectDepth)
        return Error(path, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    if (node.contains("template")) return AddInstance(node, parent, path, scope);
    ObjectEntry entry;
    entry.json = &node;
    entry.parent = parent;
    entry.path = path;
    entry.name = defaultName;
    entry.scope = scope;
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!IsObjectKey(it.key())) Error(path + "/" + it.key(), "unknown key");

    if (auto it = node.find("name"); it != node.end()) {
        if (it->is_string()) entry.name = it->get<std::string>();
        else Error(path + "/name", "expected a string");
    }
    if (auto it = node.find("active"); it != node.end()) {
        if (it->is_boolean()) entry.active = it->get<bool>();
        else Error(path + "/active", "expected a boolean");
    }
    if (auto it = node.find("layer"); it != node.end()) {
        // The range is tested on the wide type before the value is narrowed to int, so a huge
        // number is rejected and cannot wrap into the range. 31 passes; 32, -1 and 3.0 are errors.
        if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() <= 31)
            entry.layer = it->get<int>();
        else Error(path + "/layer", "expected an integer from 0 to 31");
    }

    // With neither key the entry keeps its default transform type and has no JSON for it, and the
    // builder then reads no transform fields.
    auto transform = node.find("transform");
    auto rect = node.find("rect");
    if (transform != node.end() && rect != node.end()) {
        Error(path + "/rect", "an object has either \"transform\" or \"rect\", not both");
    } else if (transform != node.end() || rect != node.end()) {
        const bool isRect = rect != node.end();
        const Json& t = isRect ? *rect : *transform;
        entry.transformPath = path + (isRect ? "/rect" : "/transform");
        entry.transformType = isRect ? kRectTransformType : "Transform";
        if (!t.is_object()) {
            Error(entry.transformPath, "expected a JSON object of transform fields");
        } else {
            entry.transformJson = &t;
            // An explicit type replaces the one implied by the key. Only its registration is
            // checked here; whether it really is a transform turns out when the builder creates
            // it.
            if (auto type = t.find("type"); type != t.end()) {
                if (!type->is_string()) Error(entry.transformPath + "/type", "expected a type name");
                else entry.transformType = type->get<std::string>();
            }
            if (!ComponentRegistry::Has(entry.transformType))
                Error(entry.transformPath + (t.contains("type") ? "/type" : ""),
                      "unknown transform type '" + entry.transformType + "'");
        }
    }

    if (auto comps = node.find("components"); comps != node.end()) {
        if (!comps->is_array()) {
            Error(path + "/components", "expected a list of components");
        } else {
            for (size_t i = 0; i < comps->size(); ++i) {
                const Json& c = (*comps)[i];
                // The number is the position in the file's list, so it still points to the right
                // place after earlier components were rejected.
                const std::string cpath = path + "/components/" + std::to_string(i);
                if (!c.is_object()) {
                    Error(cpath, "expected a component {\"type\": \"Name\", ...fields}");
                    continue;
                }
                auto type = c.find("type");
                if (type == c.end() || !type->is_string()) {
                    Error(cpath + "/type", "expected the component's type name");
                    continue;
                }
                ComponentEntry ce;
                ce.json = &c;
                ce.type = type->get<std::string>();
                ce.path = cpath;
                if (auto en = c.find("enabled"); en != c.end()) {
                    if (en->is_boolean()) ce.enabled = en->get<bool>();
                    else Error(cpath + "/enabled", "expected a boolean");
                }
                // A second transform must not enter through the component list. The plain
                // Transform is refused even when the object uses another transform type.
                if (ce.type == "Transform" || ce.type == entry.transformType) {
                    Error(cpath + "/type", "the object's transform is given by \"transform\" or \"rect\"");
                    continue;
                }
                if (!ComponentRegistry::Has(ce.type)) {
                    Error(cpath + "/type", "unknown component type '" + ce.type + "'");
                    continue;
                }
                entry.components.push_back(std::move(ce));
            }
        }
    }

    // Children refer to their parent by index, because objects_ may reallocate while they are
    // added.
    const int index = static_cast<int>(objects_.size());
    // Has to match the field jobs that the builder queues, or its progress would be off: an object
    // with two components adds 3.
    componentCount_ += entry.components.size() + 1;  // the transform counts as one
    objects_.push_back(std::move(entry));

    if (auto children = node.find("children"); children != node.end()) {
        if (!children->is_array()) {
            Error(path + "/children", "expected a list of objects");
            return;
        }
        ++depth_;
        // Children stay in their parent's scope; only placing a template opens a new one.
        for (size_t i = 0; i < children->size(); ++i)
            AddObject((*children)[i], index, path + "/children/" + std::to_string(i), "GameObject", scope);
        --depth_;
    }
}

}  // namespace qf
