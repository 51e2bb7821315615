/*
 * Draws 16 bytes from OpenSSL's generator and spells each as two digits, high half first, so that
 * 0x0f becomes "0f" and the length never varies.
 */
#include "server/RandomToken.h"
#include <openssl/rand.h>
#include <stdexcept>

namespace qf::server {

std::string RandomToken::Make() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("the random source failed");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    token.reserve(2 * sizeof bytes);
    for (const unsigned char b : bytes) {
        token += kHex[b >> 4];
        token += kHex[b & 15];
    }
    return token;
}

}  // namespace qf::server
