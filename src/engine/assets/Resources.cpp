/*
 * Keeps a lazily built index of files and a cache of loaded assets per asset type, all in one
 * shared state behind one mutex. A request first looks in the cache, then indexes the type's
 * folder if that has not been done, and only then runs the type's loader on the file found.
 * Changing the root or registering a type again drops the index but leaves the cache, so assets
 * already loaded keep being served until Clear.
 */
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <unordered_map>

namespace fs = std::filesystem;

namespace qf {
namespace {
struct TypeInfo {
    std::string folder;
    std::vector<std::string> extensions;
    Resources::Loader loader;
    bool indexed = false;
    std::map<std::string, std::string> files;  // name -> first matching file
    std::vector<std::string> order;
    std::unordered_map<std::string, std::shared_ptr<Asset>> cache;
};
// The mutex is recursive because locked functions call others that lock: Load holds it while Index
// asks root() for the folder, and a loader may itself load further assets.
struct State {
    std::recursive_mutex mutex;
    std::string root;
    std::unordered_map<std::type_index, TypeInfo> types;
};
State& S() {
    static State s;
    return s;
}

std::string DefaultRoot() {
    if (const char* env = std::getenv("QUIVERFALL_ASSETS_DIR"); env && *env) return env;
#ifdef QF_SOURCE_DIR
    return std::string(QF_SOURCE_DIR) + "/assets";
#else
    return "assets";
#endif
}

void Index(TypeInfo& t) {
    if (t.indexed) return;
    // Set before the folder is looked at, so a missing folder counts as indexed and empty. It is
    // not searched again until SetRoot, RegisterType or Clear resets the flag.
    t.indexed = true;
    const fs::path dir = fs::path(Resources::root()) / t.folder;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return;
    std::vector<fs::path> paths;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec)) paths.push_back(it->path());
    // Directory iteration has no specified order; sorting makes the winner among files of the same
    // name the same on every machine.
    std::sort(paths.begin(), paths.end());
    // Extensions listed first win over later ones for the same name.
    for (const std::string& ext : t.extensions) {
        for (const fs::path& p : paths) {
            if (p.extension() != ext) continue;
            const std::string name = p.stem().string();
            // emplace leaves an existing entry alone, so the first match stays. With extensions .a
            // and .b, the files one/x.b and two/x.a give x the file two/x.a, because .a is walked
            // first although its path sorts later.
            if (t.files.emplace(name, p.string()).second) t.order.push_back(name);
        }
    }
}
}  // namespace

void Resources::SetRoot(const std::string& path) {
    std::lock_guard lock(S().mutex);
    S().root = path;
    for (auto& [type, info] : S().types) {
        info.indexed = false;
        info.files.clear();
        info.order.clear();
    }
}

const std::string& Resources::root() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Resolved on first use and then kept, so a later change of the environment variable has no
    // effect while a root is set.
    if (s.root.empty()) s.root = DefaultRoot();
    return s.root;
}

void Resources::RegisterType(std::type_index type, std::string folder, std::vector<std::string> extensions,
                             Loader loader) {
    std::lock_guard lock(S().mutex);
    TypeInfo& t = S().types[type];
    t.folder = std::move(folder);
    t.extensions = std::move(extensions);
    t.loader = std::move(loader);
    t.indexed = false;
    t.files.clear();
    t.order.clear();
}

std::shared_ptr<Asset> Resources::Load(std::type_index type, const std::string& name, std::string& error) {
    std::lock_guard lock(S().mutex);
    auto it = S().types.find(type);
    if (it == S().types.end()) {
        error = std::string("no asset type registered for ") + type.name();
        return nullptr;
    }
    TypeInfo& t = it->second;
    // The cache comes before the index and the loader, so an asset put in by Add is found without
    // a file and hides a file of the same name.
    if (auto c = t.cache.find(name); c != t.cache.end()) return c->second;
    Index(t);
    auto f = t.files.find(name);
    // A type registered without a loader can be searched through FindFile and List, but nothing
    // can be loaded for it.
    if (f == t.files.end() || !t.loader) {
        error = "no asset named '" + name + "'" + (t.folder.empty() ? "" : " in " + t.folder);
        return nullptr;
    }
    std::shared_ptr<Asset> asset = t.loader(name, f->second, error);
    if (!asset) {
        if (error.empty()) error = "could not load " + f->second;
        // Failures are not cached: the next request for the name runs the loader again.
        return nullptr;
    }
    asset->SetName(name);
    t.cache[name] = asset;
    return asset;
}

void Resources::Add(std::type_index type, std::shared_ptr<Asset> asset) {
    std::lock_guard lock(S().mutex);
    // Replaces a cached asset of the same name. A type that was never registered gets an entry
    // here, with no folder, extensions or loader.
    S().types[type].cache[asset->name()] = std::move(asset);
}

std::string Resources::FindFile(std::type_index type, const std::string& name) {
    std::lock_guard lock(S().mutex);
    auto it = S().types.find(type);
    if (it == S().types.end()) return "";
    Index(it->second);
    auto f = it->second.files.find(name);
    return f == it->second.files.end() ? "" : f->second;
}

std::vector<std::string> Resources::List(std::type_index type) {
    std::lock_guard lock(S().mutex);
    auto it = S().types.find(type);
    if (it == S().types.end()) return {};
    Index(it->second);
    return it->second.order;
}

// Type registrations and the root survive, so the next request indexes and loads afresh.
void Resources::Clear() {
    std::lock_guard lock(S().mutex);
    TemplateLibrary::Clear();
    for (auto& [type, info] : S().types) {
        info.cache.clear();
        info.indexed = false;
        info.files.clear();
        info.order.clear();
    }
}

GameObject* Resources::LoadPrefab(const std::string& name) { return TemplateLibrary::Load(name); }

}  // namespace qf
