/*
 * Reads files into text and parses text into JSON, turning exceptions from the parser into an
 * error string and a false result. While the parser runs it calls Limits for each event, which
 * tracks the open containers and throws LimitBroken on excessive depth or a repeated key. Parse
 * assigns `out` only after a complete parse, so a failure leaves its old value.
 */
#include "engine/assets/JsonFile.h"
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <unordered_set>
#include <vector>

namespace qf {
namespace {

// A limit broken while parsing: where (a JSON path) and what.
struct LimitBroken : std::runtime_error {
    LimitBroken(std::string at, const std::string& what) : std::runtime_error(what), path(std::move(at)) {}
    std::string path;
};

// Follows the parse through the parser's callback: the open arrays and objects with the position
// inside each, and the keys each object has had so far.
class Limits {
public:
    bool operator()(int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
            case Json::parse_event_t::array_start:
                // Checked before the new level is added: 64 open levels are allowed and the 65th
                // is refused.
                if (open_.size() >= static_cast<size_t>(JsonFile::kMaxDepth))
                    throw LimitBroken(Path(), "nested deeper than " + std::to_string(JsonFile::kMaxDepth) + " levels");
                open_.emplace_back().object = event == Json::parse_event_t::object_start;
                break;
            case Json::parse_event_t::key: {
                Level& level = open_.back();
                // The key is stored before the duplicate test so that Path() ends with the
                // offending key.
                level.key = parsed.get<std::string>();
                if (!level.keys.insert(level.key).second)
                    throw LimitBroken(Path(), "the key \"" + level.key + "\" is given twice");
                break;
            }
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                open_.pop_back();
                // The closed container was itself one element of its parent, so the parent's index
                // advances now.
                Next();
                break;
            case Json::parse_event_t::value:
                Next();
                break;
        }
        // Returning false would make the parser drop the element.
        return true;
    }

private:
    struct Level {
        bool object = false;
        size_t index = 0;
        std::string key;
        std::unordered_set<std::string> keys;
    };

    void Next() {
        if (!open_.empty() && !open_.back().object) ++open_.back().index;
    }
    // Joins the key or index of each open level. In {"a": [1, {"b": 2}]} the path at key b is
    // "/a/1/b", since the value 1 has already moved the array index from 0 to 1.
    std::string Path() const {
        std::string path;
        for (const Level& level : open_) {
            if (level.object && level.keys.empty()) break;  // no key yet: the object itself
            path += '/';
            path += level.object ? level.key : std::to_string(level.index);
        }
        return path.empty() ? "/" : path;
    }

    std::vector<Level> open_;
};

}  // namespace

bool JsonFile::Parse(std::string_view text, const std::string& label, Json& out, std::string& error) {
    try {
        Limits limits;
        // The parser takes its callback as a std::function; the reference keeps the tracking state
        // in this one object instead of a copy.
        out = Json::parse(text.begin(), text.end(), std::ref(limits));
        return true;
    } catch (const LimitBroken& e) {
        error = label + ": " + e.path + ": " + e.what();
        return false;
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
        // Cuts the library's own position prefix, already given in our message. If the expected
        // wording is not found, the whole text is kept.
        const size_t at = what.find(": ", what.find("column"));
        const std::string detail = at == std::string::npos ? what : what.substr(at + 2);
        error = label + ": malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
                ": " + detail;
        return false;
    } catch (const std::exception& e) {
        // Reached by failures that are not syntax errors, such as a number too large for a double.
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
    // An empty file is no read error here: it gives empty text and true.
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    out = buffer.str();
    return true;
}

bool JsonFile::Read(const std::string& path, Json& out, std::string& error) {
    std::string text;
    return ReadText(path, text, error) && Parse(text, path, out, error);
}

}  // namespace qf
