#pragma once
// Carries fields from an original component to its copy: references to objects inside the copied
// tree come out as the matching copies, references outside stay as they are, and assets are the
// very same assets.
#include "engine/assets/ResourcesFieldContext.h"
#include <unordered_map>
#include <vector>

namespace qf {

class CloneFieldContext : public ResourcesFieldContext {
public:
    // Originals (objects and components) to their copies.
    void Map(const Object* original, Object* copy) { copies_[original] = copy; }

    Json WriteObjectRef(const Object* target) override;
    Object* ReadObjectRef(const Json& value, std::string& error) override;
    Json WriteAsset(const std::shared_ptr<Asset>& asset) override;
    std::shared_ptr<Asset> ReadAssetValue(std::type_index type, const Json& value, std::string& error) override;

private:
    std::unordered_map<const Object*, Object*> copies_;
    std::vector<const Object*> targets_;
    std::vector<std::shared_ptr<Asset>> assets_;
};

}  // namespace qf
