/*
 * Fills a name-to-factory map from registrar objects during static initialization, then creates
 * components and answers lookups from it by name.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include <map>

namespace qf {
namespace {
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Types() {
    // Built on the first call, so registrars in other source files can run before this file's
    // statics are initialized.
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> types;
    return types;
}
}  // namespace

void ComponentRegistry::Register(const char* typeName, Factory factory) { Types()[typeName] = factory; }

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
    auto it = Types().find(typeName);
    return it == Types().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view typeName) { return Types().find(typeName) != Types().end(); }

std::vector<std::string> ComponentRegistry::TypeNames() {
    std::vector<std::string> names;
    for (const auto& [name, f] : Types()) names.push_back(name);
    return names;
}

QF_REGISTER_COMPONENT(Transform);

}  // namespace qf
