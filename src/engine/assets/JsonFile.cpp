#include "engine/assets/JsonFile.h"
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace qf {

bool JsonFile::Parse(std::string_view text, const std::string& label, Json& out, std::string& error) {
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::parse_error& e) {
        // The byte index is 1-based and points at the last character read.
        const size_t end = e.byte == 0 ? 0 : std::min<size_t>(e.byte - 1, text.size());
        size_t line = 1, column = 1;
        for (size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        const std::string what = e.what();
        const size_t at = what.find(": ", what.find("column"));
        const std::string detail = at == std::string::npos ? what : what.substr(at + 2);
        error = label + ": malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
                ": " + detail;
        return false;
    } catch (const std::exception& e) {
        error = label + ": malformed JSON: " + e.what();
        return false;
    }
}

bool JsonFile::ReadText(const std::string& path, std::string& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

bool JsonFile::Read(const std::string& path, Json& out, std::string& error) {
    std::string text;
    return ReadText(path, text, error) && Parse(text, path, out, error);
}

}  // namespace qf
