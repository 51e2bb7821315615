#pragma once
// Assets by name from the assets folder. Each asset type registers the folder it lives in, the
// file extensions it accepts and a loader; the first exact match of the name wins (files are
// searched in sorted path order, subfolders included). Loaded assets are cached and shared.
#include "engine/core/Asset.h"
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace qf {

class GameObject;

class Resources {
public:
    using Loader = std::function<std::shared_ptr<Asset>(const std::string& name, const std::string& file,
                                                        std::string& error)>;

    // The assets folder (default: the build's configured folder, or QUIVERFALL_ASSETS_DIR).
    static void SetRoot(const std::string& path);
    static const std::string& root();

    static void RegisterType(std::type_index type, std::string folder, std::vector<std::string> extensions,
                             Loader loader);
    template <class T>
    static void RegisterType(std::string folder, std::vector<std::string> extensions, Loader loader) {
        RegisterType(std::type_index(typeid(T)), std::move(folder), std::move(extensions), std::move(loader));
    }

    // nullptr and an error text when not found or not loadable.
    static std::shared_ptr<Asset> Load(std::type_index type, const std::string& name, std::string& error);
    template <class T>
    static std::shared_ptr<T> Load(const std::string& name) {
        std::string error;
        return std::dynamic_pointer_cast<T>(Load(std::type_index(typeid(T)), name, error));
    }
    // Registers an asset made in code (generated meshes, the default font, test fixtures).
    static void Add(std::type_index type, std::shared_ptr<Asset> asset);
    template <class T>
    static void Add(std::shared_ptr<T> asset) { Add(std::type_index(typeid(T)), std::move(asset)); }

    // The file an asset of this type and name would be loaded from ("" if none).
    static std::string FindFile(std::type_index type, const std::string& name);
    // Every file name (without extension) available for a type, in search order.
    static std::vector<std::string> List(std::type_index type);

    // Templates ("prefabs") from assets/prefabs/<name>.json, loaded once into an inert template
    // scene. Instantiate copies them. nullptr (and an error line) when missing or broken.
    static GameObject* LoadPrefab(const std::string& name);

    // Drops every cached asset and template (tests).
    static void Clear();
};

}  // namespace qf
