#include "SelfSignedCertificate.h"
#include <cstdio>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace qf::test {
namespace {
struct Closer {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    void operator()(X509* certificate) const { X509_free(certificate); }
    void operator()(X509_EXTENSION* extension) const { X509_EXTENSION_free(extension); }
    void operator()(FILE* file) const { std::fclose(file); }
};
}  // namespace

bool WriteSelfSignedCertificate(const std::string& certificatePath, const std::string& keyPath) {
    std::unique_ptr<EVP_PKEY, Closer> key(EVP_EC_gen("P-256"));
    std::unique_ptr<X509, Closer> certificate(X509_new());
    if (!key || !certificate) return false;
    // The field counts from zero: 2 means version 3, the one that allows extensions.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    // Valid from an hour ago, so a small clock difference doesn't make it not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 24 * 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    // TLS clients match an IP address against this extension.
    std::unique_ptr<X509_EXTENSION, Closer> altName(
        X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1"));
    std::unique_ptr<X509_EXTENSION, Closer> basic(
        X509V3_EXT_conf_nid(nullptr, nullptr, NID_basic_constraints, "critical,CA:TRUE"));
    if (!altName || !basic) return false;
    // Adds a copy, so altName still owns and frees its own extension.
    X509_add_ext(certificate.get(), altName.get(), -1);
    X509_add_ext(certificate.get(), basic.get(), -1);
    if (X509_sign(certificate.get(), key.get(), EVP_sha256()) == 0) return false;

    std::unique_ptr<FILE, Closer> certificateFile(std::fopen(certificatePath.c_str(), "wb"));
    std::unique_ptr<FILE, Closer> keyFile(std::fopen(keyPath.c_str(), "wb"));
    if (!certificateFile || !keyFile) return false;
    return PEM_write_X509(certificateFile.get(), certificate.get()) == 1 &&
           PEM_write_PrivateKey(keyFile.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
}

}  // namespace qf::test
