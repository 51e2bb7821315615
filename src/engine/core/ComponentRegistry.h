#pragma once
// Component types by name, for scene files, the driver and AddComponent(name). Each component's
// .cpp registers it once with QF_REGISTER_COMPONENT(Type).
#include "engine/core/Component.h"
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();
    static void Register(const char* typeName, Factory factory);
    static std::unique_ptr<Component> Create(std::string_view typeName);
    static bool Has(std::string_view typeName);
    static std::vector<std::string> TypeNames();
};

template <class T>
struct ComponentRegistrar {
    explicit ComponentRegistrar(const char* name) {
        ComponentRegistry::Register(name, [] { return std::unique_ptr<Component>(new T()); });
    }
};

#define QF_REGISTER_COMPONENT(Type) \
    static const ::qf::ComponentRegistrar<Type> qf_registrar_##Type{Type::StaticTypeName}

}  // namespace qf
