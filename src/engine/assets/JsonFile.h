#pragma once
// Reading JSON text without exceptions: malformed text gives an error that names the file, the
// line and the column.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace qf {

using Json = nlohmann::json;

class JsonFile {
public:
    // `label` names the text in errors (usually the file path).
    static bool Parse(std::string_view text, const std::string& label, Json& out, std::string& error);
    static bool Read(const std::string& path, Json& out, std::string& error);
    // The whole file as text; false (and an error) when it cannot be read.
    static bool ReadText(const std::string& path, std::string& out, std::string& error);
};

}  // namespace qf
