#pragma once
// A scene or template file read, parsed and checked, ready to be built: every object in file order
// with its parent, transform type and component entries. Making one touches no scene object, so
// it may run off the main thread; a file with a structural error is caught here and creates
// nothing.
//
// An entry {"template": "Name", "overrides": [...]} places a template instance: the template file's
// objects are read here and built in place with the file's own, as if they were written there.
// Paths inside the instance resolve within it (from its root, as in the template file); each
// override {"type": "T", ...fields} sets fields of the instance root's first T, its paths
// resolving in the including file.
#include "engine/assets/JsonFile.h"
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qf {

class SceneSource {
public:
    // Objects inside one another, across placed templates too; a deeper tree is an error. The
    // authored files nest at most 7 within one file.
    static constexpr int kMaxObjectDepth = 64;

    enum class Kind {
        Scene,     // {"objects": [ ...roots... ]}
        Template,  // one object at the top level
    };

    // Fields an including file sets on a component of a template instance's root.
    struct FieldOverride {
        const Json* json = nullptr;
        std::string path;
        int scope = 0;  // where its references resolve (see scopeRoots)
    };
    struct ComponentEntry {
        const Json* json = nullptr;
        std::string type;
        std::string path;  // JSON path in the file, e.g. "/objects/0/components/1"
        bool enabled = true;
        std::vector<FieldOverride> overrides;  // applied after the component's own fields, in order
    };
    struct ObjectEntry {
        const Json* json = nullptr;
        int parent = -1;  // index into objects, -1 for a root of the file
        std::string name;
        bool active = true;
        int layer = 0;
        std::string transformType = "Transform";
        const Json* transformJson = nullptr;  // nullptr: default pose
        std::string transformPath;
        std::string path;
        int scope = 0;  // where the references of its components resolve (see scopeRoots)
        std::vector<ComponentEntry> components;
    };

    SceneSource() = default;
    SceneSource(const SceneSource&) = delete;
    SceneSource& operator=(const SceneSource&) = delete;

    // `label` names the file in errors; `defaultName` names a template root that has no "name".
    static std::shared_ptr<SceneSource> FromText(std::string_view text, std::string label, Kind kind,
                                                 const std::string& defaultName = "GameObject");
    static std::shared_ptr<SceneSource> FromFile(const std::string& path, Kind kind,
                                                 const std::string& defaultName = "GameObject");
    static std::shared_ptr<SceneSource> FromJson(Json document, std::string label, Kind kind,
                                                 const std::string& defaultName = "GameObject");

    const std::string& label() const { return label_; }
    const Json& document() const { return document_; }
    const std::vector<ObjectEntry>& objects() const { return objects_; }
    size_t componentCount() const { return componentCount_; }
    // Where references resolve, by scope: -1 (scope 0) for the file's roots, else the index of a
    // template instance's root object.
    const std::vector<int>& scopeRoots() const { return scopeRoots_; }
    // Each error reads "<file>: <JSON path>: <what is wrong>".
    const std::vector<std::string>& errors() const { return errors_; }
    bool ok() const { return errors_.empty(); }

private:
    void Outline(const std::string& defaultName);
    void AddObject(const Json& node, int parent, const std::string& path, const std::string& defaultName,
                   int scope);
    void AddInstance(const Json& node, int parent, const std::string& path, int scope);
    void AddOverrides(const Json& node, size_t root, const std::string& path, int scope);
    void Error(const std::string& path, const std::string& message);

    std::string label_;
    Kind kind_ = Kind::Scene;
    Json document_;
    std::vector<ObjectEntry> objects_;
    std::vector<int> scopeRoots_{-1};
    std::vector<std::unique_ptr<Json>> templates_;  // the documents of the placed templates
    std::vector<std::string> placing_;              // the templates being read, innermost last
    size_t componentCount_ = 0;
    int depth_ = 0;  // objects open around the one being read
    std::vector<std::string> errors_;
};

}  // namespace qf
