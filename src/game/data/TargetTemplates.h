#pragma once
// Target templates by name: the data owner's template list and the placement codec look them up
// the same way.
#include "engine/core/Ref.h"
#include <string>
#include <string_view>
#include <vector>

namespace qf {

class GameObject;

class TargetTemplates {
public:
    // Removes the copy suffixes " (0)" ... " (49)": "Target_12 (3)" -> "Target_12".
    static std::string DeleteNameNumber(std::string name);
    // The first template named exactly `name`; nullptr and the error "未找到对应目标：" + name.
    static GameObject* Find(const std::vector<Ref<GameObject>>& templates, std::string_view name);
};

}  // namespace qf
