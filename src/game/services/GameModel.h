#pragma once
// A reply of the game server's account endpoint: {"act":1,"uid":"...","sync":"..."}.
#include <optional>
#include <string>

namespace qf {

class FieldVisitor;

struct GameModel {
    int act = 0;       // 0 nothing to do, 1 a user ID was assigned, 2 the login is confirmed
    std::string uid;   // the user ID (new with act 1)
    std::string sync;  // token the heartbeat echoes

    // The reply in `text`, or nothing (with `why` set) when it is not a JSON object, a key has the
    // wrong type, the user ID or the token would not fit in an event line, or act 1 comes
    // without a user ID. Keys other than the three are ignored.
    static std::optional<GameModel> FromReply(const std::string& text, std::string& why);

    void Reflect(FieldVisitor& v);
};

}  // namespace qf
