#pragma once
// A field context whose asset fields are names of assets in Resources. The contexts of scene
// files, copies, the driver and plain files build on it; they differ in how they spell references
// to scene objects.
#include "engine/core/FieldContext.h"

namespace qf {

class ResourcesFieldContext : public FieldContext {
public:
    std::shared_ptr<Asset> ReadAsset(std::type_index type, const std::string& name, std::string& error) override;
};

}  // namespace qf
