#pragma once
// Templates ("prefabs"): assets/prefabs/<name>.json (first exact match of the name, subfolders
// included), each loaded once into an inert template scene whose objects never wake or update.
// Instantiate copies them into a live scene. Resources::LoadPrefab is the usual way in.
#include <string>
#include <vector>

namespace qf {

class GameObject;
class Scene;

class TemplateLibrary {
public:
    // The template's root object; nullptr (and an error line) when missing or broken.
    static GameObject* Load(const std::string& name);
    // The file a template of this name is read from ("" when there is none).
    static std::string FileOf(const std::string& name);
    // The name a template root was loaded under ("" for any other object).
    static std::string NameOf(const GameObject* root);
    // Every template name available, in search order.
    static std::vector<std::string> Names();
    // The scene that holds the loaded templates (runsLifecycle() is false).
    static Scene& scene();
    // Drops every loaded template (Resources::Clear calls it).
    static void Clear();
};

}  // namespace qf
