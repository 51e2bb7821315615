#pragma once
// Reading JSON text without exceptions: malformed text gives an error that names the file, the
// line and the column. Every file, reply and command line the program reads from outside comes
// through here, so the same limits hold for all of them: nesting deeper than kMaxDepth arrays and
// objects is refused (deeper trees would be copied, written and built recursively), and so is an
// object that holds the same key twice (which of the two should count is anyone's guess).
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace qf {

using Json = nlohmann::json;

class JsonFile {
public:
    // Arrays and objects inside one another, the outermost counting as one. The deepest authored
    // file nests 15.
    static constexpr int kMaxDepth = 64;

    // `label` names the text in errors (usually the file path).
    static bool Parse(std::string_view text, const std::string& label, Json& out, std::string& error);
    static bool Read(const std::string& path, Json& out, std::string& error);
    // The whole file as text; false (and an error) when it cannot be read.
    static bool ReadText(const std::string& path, std::string& out, std::string& error);
};

}  // namespace qf
