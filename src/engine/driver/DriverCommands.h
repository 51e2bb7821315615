#pragma once
// The driver's command table. Each command is a handler that gets the whole command object and
// answers with DriverReply::Ok(fields) or DriverReply::Error(text). Modules add their own
// commands from a static initialiser, without touching the driver:
//
//     Json Click(const Json& command, Driver& driver) {
//         std::string error;
//         GameObject* target = Driver::FindTarget(command, error);
//         if (!target) return DriverReply::Error(error);
//         ...
//         return DriverReply::Ok({{"clicked", true}});
//     }
//     QF_DRIVER_COMMAND("click", Click);
//
// Registering a name again replaces the earlier handler.
#include "engine/assets/JsonFile.h"
#include "engine/core/FieldCodec.h"
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

class Driver;
class GameObject;

using DriverHandler = std::function<Json(const Json& command, Driver& driver)>;
// Adds fields to the answer of "find" for a found object (the renderer adds its screen point).
using DriverObjectDescriber = std::function<void(GameObject& object, Json& answer)>;

class DriverCommands {
public:
    static void Register(const std::string& name, DriverHandler handler);
    static void Unregister(const std::string& name);
    // nullptr when there is no such command.
    static const DriverHandler* Find(std::string_view name);
    static std::vector<std::string> Names();

    static void AddObjectDescriber(const std::string& name, DriverObjectDescriber describer);
    static void DescribeObject(GameObject& object, Json& answer);
};

struct DriverReply {
    // {"ok": true, ...fields}
    static Json Ok(Json fields = Json::object());
    // {"ok": false, "error": message}
    static Json Error(const std::string& message);
};

// A command's arguments, read through the field codecs: range-checked integers, numbers that fit
// their type, enums by their named values.
struct DriverArgs {
    // Reads command[key] into `value`; an absent key leaves it. False, and "\"key\": why" in
    // `error`, when the key is there but its value does not fit.
    template <class T>
    static bool Read(const Json& command, const char* key, T& value, std::string& error) {
        auto it = command.find(key);
        if (it == command.end()) return true;
        std::string why;
        if (FieldCodec<T>::Read(*it, value, Context(), why)) return true;
        error = std::string("\"") + key + "\": " + why;
        return false;
    }

private:
    static FieldContext& Context();
};

struct DriverCommandRegistrar {
    DriverCommandRegistrar(const char* name, DriverHandler handler) { DriverCommands::Register(name, std::move(handler)); }
};

#define QF_DRIVER_COMMAND_CAT2(a, b) a##b
#define QF_DRIVER_COMMAND_CAT(a, b) QF_DRIVER_COMMAND_CAT2(a, b)
#define QF_DRIVER_COMMAND(name, handler) \
    static const ::qf::DriverCommandRegistrar QF_DRIVER_COMMAND_CAT(qf_driver_command_, __LINE__){name, handler}

}  // namespace qf
