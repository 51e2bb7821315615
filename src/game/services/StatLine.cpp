/*
 * Checks and builds the event log's lines. Since Make inserts text unquoted and checks nothing,
 * callers run FieldFits on outside text first; a comma or line break would shift or split the
 * fields.
 */
#include "game/services/StatLine.h"

namespace qf {

bool StatLine::FieldFits(std::string_view text, std::string& why) {
    if (text.size() > kMaxFieldBytes) {
        why = std::to_string(text.size()) + " bytes, more than " + std::to_string(kMaxFieldBytes);
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // UTF-8 writes U+0080 to U+009F as 0xC2 and a byte from 0x80 to 0x9F, so C2 85 is refused
        // and C2 A0 passes. The length test keeps the look-ahead inside the text.
        const bool c1 = c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xa0 &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80;
        if (c == ',') {
            why = "a comma";
            return false;
        }
        if (c == '\n' || c == '\r') {
            why = "a line break";
            return false;
        }
        if (c < 0x20 || c == 0x7f || c1) {
            why = "a control character";
            return false;
        }
    }
    return true;
}

std::string StatLine::Make(std::string_view name, std::string_view version, std::string_view uid,
                           const ProfileServices::EventColumns& columns,
                           std::initializer_list<std::string_view> extensions) {
    std::string line;
    line.reserve(128);
    line.append(name).append(",").append(version).append(",1,1,0,0,").append(uid).append(",0,");
    line.append(std::to_string(columns.missionRecords + 1)).append(",");
    line.append(std::to_string(columns.diamonds)).append(",");
    line.append(std::to_string(columns.coins));
    size_t written = 0;
    for (std::string_view extension : extensions) {
        // Extensions past the ninth are dropped, which keeps the line at 8 + 3 + 9 = 20 fields.
        if (written == kExtensions) break;
        line.append(",").append(extension);
        ++written;
    }
    // Three extensions, as for EndGame, leave six empty fields and thus six trailing commas.
    for (; written < kExtensions; ++written) line.append(",");
    return line;
}

}  // namespace qf
