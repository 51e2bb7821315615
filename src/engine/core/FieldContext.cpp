/*
 * Gives contexts their default asset handling: an asset is written as its name, and only a string
 * goes on to ReadAsset; null is an error here.
 */
#include "engine/core/FieldContext.h"
#include "engine/core/Asset.h"
#include <nlohmann/json.hpp>

namespace qf {

Json FieldContext::WriteAsset(const std::shared_ptr<Asset>& asset) {
    return asset ? Json(asset->name()) : Json(nullptr);
}

std::shared_ptr<Asset> FieldContext::ReadAssetValue(std::type_index type, const Json& value, std::string& error) {
    if (!value.is_string()) {
        error = "expected an asset name";
        return nullptr;
    }
    return ReadAsset(type, value.get<std::string>(), error);
}

}  // namespace qf
