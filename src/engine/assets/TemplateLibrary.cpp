#include "engine/assets/TemplateLibrary.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include <map>

namespace qf {
namespace {

// Marks the template folder in Resources' file index (templates are not cached there: the
// library below keeps them, so that nothing is torn down during the process's exit).
class TemplateFile : public Asset {};

struct Library {
    std::map<std::string, Ref<GameObject>, std::less<>> loaded;
    // Templates whose fields are being applied: a reference to one of them (its own, or through
    // a cycle) resolves to the root already created instead of loading the file again.
    std::map<std::string, Ref<GameObject>, std::less<>> loading;
};
// Never destroyed, like the template scene: templates may be referenced until the very end.
Library& L() {
    static Library* library = new Library();
    return *library;
}

const bool g_registered = [] {
    Resources::RegisterType<TemplateFile>("prefabs", {".json"}, nullptr);
    return true;
}();

GameObject* LoadFile(const std::string& name, const std::string& file) {
    auto source = SceneSource::FromFile(file, SceneSource::Kind::Template, name);
    SceneBuilder builder(TemplateLibrary::scene(), source);
    builder.CreateAll();
    const std::vector<GameObject*> roots = builder.roots();
    if (!roots.empty()) L().loading[name] = Ref<GameObject>(roots.front());
    const bool ok = builder.Finish();
    L().loading.erase(name);
    if (!ok) {
        builder.LogErrors();
        return nullptr;
    }
    L().loaded[name] = Ref<GameObject>(roots.front());
    return roots.front();
}

}  // namespace

Scene& TemplateLibrary::scene() {
    static Scene* templates = new Scene("Templates", /*runsLifecycle=*/false);
    return *templates;
}

GameObject* TemplateLibrary::Load(const std::string& name) {
    if (auto it = L().loading.find(name); it != L().loading.end())
        if (GameObject* go = it->second.get()) return go;
    if (auto it = L().loaded.find(name); it != L().loaded.end()) {
        if (GameObject* go = it->second.get()) return go;
        L().loaded.erase(it);  // destroyed by someone: load it afresh
    }
    const std::string file = FileOf(name);
    if (file.empty()) {
        Log::Error("no template named '" + name + "' in " + Resources::root() + "/prefabs");
        return nullptr;
    }
    GameObject* root = LoadFile(name, file);
    if (!root) Log::Error("template '" + name + "' could not be loaded");
    return root;
}

std::string TemplateLibrary::FileOf(const std::string& name) {
    return Resources::FindFile(std::type_index(typeid(TemplateFile)), name);
}

std::string TemplateLibrary::NameOf(const GameObject* root) {
    if (!root) return "";
    for (const auto& [name, ref] : L().loaded)
        if (ref == root) return name;
    return "";
}

std::vector<std::string> TemplateLibrary::Names() { return Resources::List(std::type_index(typeid(TemplateFile))); }

void TemplateLibrary::Clear() {
    for (auto& [name, ref] : L().loaded)
        if (GameObject* go = ref.get()) scene().DestroyImmediate(go);
    L().loaded.clear();
}

}  // namespace qf
