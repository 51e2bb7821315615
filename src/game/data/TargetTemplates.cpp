/*
 * Strips numbered copy suffixes from object names and finds a template by exact name in a linear
 * scan that passes over empty references.
 */
#include "game/data/TargetTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace qf {

std::string TargetTemplates::DeleteNameNumber(std::string name) {
    for (int i = 0; i < 50; ++i) {
        const std::string suffix = " (" + std::to_string(i) + ")";
        // The search resumes where the suffix was cut, so repeated suffixes go too.
        for (size_t at = name.find(suffix); at != std::string::npos; at = name.find(suffix, at))
            name.erase(at, suffix.size());
    }
    return name;
}

GameObject* TargetTemplates::Find(const std::vector<Ref<GameObject>>& templates, std::string_view name) {
    for (const Ref<GameObject>& t : templates)
        if (t && t->name() == name) return t.get();
    Log::Error("未找到对应目标：" + std::string(name));
    return nullptr;
}

}  // namespace qf
