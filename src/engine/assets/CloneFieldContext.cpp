/*
 * Passes object and asset references through JSON as table indexes: a write appends the pointer
 * and returns its slot, a read looks the slot up again. Every copy must be registered with Map
 * before references are read back, because a target without an entry comes out as itself.
 */
#include "engine/assets/CloneFieldContext.h"
#include <nlohmann/json.hpp>

namespace qf {

// Written values are slots in this context's tables, only meaningful to the same context.
Json CloneFieldContext::WriteObjectRef(const Object* target) {
    if (!target) return nullptr;
    targets_.push_back(target);
    return targets_.size() - 1;
}

Object* CloneFieldContext::ReadObjectRef(const Json& value, std::string& error) {
    if (value.is_null()) return nullptr;
    if (!value.is_number_unsigned() || value.get<size_t>() >= targets_.size()) {
        error = "not a reference written by this copy";
        return nullptr;
    }
    const Object* target = targets_[value.get<size_t>()];
    auto it = copies_.find(target);
    // No entry means the target has no copy, so the reference keeps pointing at the original.
    return it != copies_.end() ? it->second : const_cast<Object*>(target);
}

Json CloneFieldContext::WriteAsset(const std::shared_ptr<Asset>& asset) {
    if (!asset) return nullptr;
    assets_.push_back(asset);
    return assets_.size() - 1;
}

std::shared_ptr<Asset> CloneFieldContext::ReadAssetValue(std::type_index, const Json& value, std::string& error) {
    if (!value.is_number_unsigned() || value.get<size_t>() >= assets_.size()) {
        error = "not an asset written by this copy";
        return nullptr;
    }
    return assets_[value.get<size_t>()];
}

}  // namespace qf
