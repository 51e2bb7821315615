#pragma once
// A throw-away TLS certificate for a loopback test server: self-signed, for 127.0.0.1.
#include <string>

namespace qf::test {

// Writes the certificate and its private key as PEM files. False if OpenSSL failed.
bool WriteSelfSignedCertificate(const std::string& certificatePath, const std::string& keyPath);

}  // namespace qf::test
