/*
 * Answers asset fields by passing the type, name and error text straight to the Resources cache.
 */
#include "engine/assets/ResourcesFieldContext.h"
#include "engine/assets/Resources.h"

namespace qf {

std::shared_ptr<Asset> ResourcesFieldContext::ReadAsset(std::type_index type, const std::string& name,
                                                        std::string& error) {
    return Resources::Load(type, name, error);
}

}  // namespace qf
