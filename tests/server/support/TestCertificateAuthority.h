#pragma once
// A certificate authority made for one test: its own key and self-signed CA certificate, and
// server certificates it signs for 127.0.0.1 and localhost. Clients that trust the CA's file
// verify the server as they would a real one.
#include <memory>
#include <string>

typedef struct evp_pkey_st EVP_PKEY;
typedef struct x509_st X509;

namespace qf::test {

class TestCertificateAuthority {
public:
    TestCertificateAuthority();
    ~TestCertificateAuthority();
    TestCertificateAuthority(const TestCertificateAuthority&) = delete;
    TestCertificateAuthority& operator=(const TestCertificateAuthority&) = delete;

    bool ok() const { return key_ && certificate_; }
    // The CA certificate as PEM, for a client's trust file. False if it cannot be written.
    bool WriteCertificate(const std::string& path) const;
    // A fresh key and a server certificate signed by this CA, as PEM files.
    bool IssueServerCertificate(const std::string& certificatePath, const std::string& keyPath) const;

private:
    EVP_PKEY* key_ = nullptr;
    X509* certificate_ = nullptr;
};

}  // namespace qf::test
