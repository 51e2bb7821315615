#pragma once
// Unguessable identifiers from the operating system's cryptographic random source (OpenSSL's
// RAND_bytes): user IDs and sync tokens.
#include <string>

namespace qf::server {

class RandomToken {
public:
    // 128 random bits as 32 lower-case hexadecimal characters. Throws std::runtime_error when the
    // random source fails (the request is then answered 500 and nothing is stored).
    static std::string Make();
};

}  // namespace qf::server
