#pragma once
// Turns the references of serialized fields into JSON and back. Scene files use paths within the
// file, the driver uses full scene paths, Instantiate maps references inside the copied tree onto
// the copies. Asset fields name assets; the contexts of the assets module look the names up in
// Resources (ResourcesFieldContext).
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>

namespace qf {

using Json = nlohmann::json;
class Asset;
class Object;

class FieldContext {
public:
    virtual ~FieldContext() = default;
    virtual Json WriteObjectRef(const Object* target) = 0;
    // nullptr with an empty error for JSON null; nullptr with a message when unresolved.
    virtual Object* ReadObjectRef(const Json& value, std::string& error) = 0;
    // The asset of this type and name; nullptr and an error when there is none.
    virtual std::shared_ptr<Asset> ReadAsset(std::type_index type, const std::string& name, std::string& error) = 0;
    // How an asset field is written and read back. The default is the asset's name (null for none);
    // a cloning context overrides both to carry the very same asset, named or not.
    virtual Json WriteAsset(const std::shared_ptr<Asset>& asset);
    virtual std::shared_ptr<Asset> ReadAssetValue(std::type_index type, const Json& value, std::string& error);
};

}  // namespace qf
