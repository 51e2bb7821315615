/*
 * Builds a short-lived certificate authority in memory with OpenSSL and issues server certificates
 * from it as PEM files. The constructor makes a self-signed root and stores its key and
 * certificate only once every step has succeeded. IssueServerCertificate signs a certificate for a
 * new key with that root, and WriteCertificate exports the root so that a client can verify the
 * result. The root's private key is not written to disk.
 */
#include "support/TestCertificateAuthority.h"
#include <cstdio>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace qf::test {
namespace {

// One deleter serves all three handle types through overloads. unique_ptr does not call it for a
// null pointer, so fclose never receives one.
struct Closer {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    void operator()(X509* certificate) const { X509_free(certificate); }
    void operator()(FILE* file) const { std::fclose(file); }
};

void SetName(X509* certificate, const char* commonName) {
    // The name returned still belongs to the certificate, so the entry is added in place and
    // nothing is freed here.
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1,
                               0);
}

// Adds an extension given in OpenSSL's configuration syntax; `issuer` for the key identifiers.
bool AddExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    // The context tells OpenSSL where to take the identifiers from: "hash" uses the subject's
    // public key, and "keyid:always" copies the issuer's key identifier. Both must be set before
    // this call.
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension) return false;
    // X509_add_ext stores a copy, so the extension made here is freed whether or not it was added.
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// A certificate valid from an hour ago for a day.
X509* NewCertificate(EVP_PKEY* key, long serial) {
    X509* certificate = X509_new();
    if (!certificate) return nullptr;
    // Version numbers count from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial);
    // A start in the past keeps a small clock difference from making the certificate not yet
    // valid.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
    // The certificate takes its own reference to the key, so the caller still has to free the one
    // it holds.
    X509_set_pubkey(certificate, key);
    return certificate;
}

// Writes the certificate if there is one and otherwise the key, so a caller passes exactly one of
// them. The key is written without encryption, as no cipher is given.
bool WritePem(const std::string& path, X509* certificate, EVP_PKEY* key) {
    std::unique_ptr<FILE, Closer> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    if (certificate) return PEM_write_X509(file.get(), certificate) == 1;
    return PEM_write_PrivateKey(file.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
}

}  // namespace

TestCertificateAuthority::TestCertificateAuthority() {
    std::unique_ptr<EVP_PKEY, Closer> key(EVP_EC_gen("P-256"));
    if (!key) return;
    std::unique_ptr<X509, Closer> certificate(NewCertificate(key.get(), 1));
    if (!certificate) return;
    SetName(certificate.get(), "Quiverfall test CA");
    // Issuer and subject are the same name, as a self-signed root requires.
    X509_set_issuer_name(certificate.get(), X509_get_subject_name(certificate.get()));
    // The signature covers the extensions, so signing comes last. X509_sign returns the
    // signature's size, and 0 means failure.
    if (!AddExtension(certificate.get(), certificate.get(), NID_basic_constraints, "critical,CA:TRUE") ||
        !AddExtension(certificate.get(), certificate.get(), NID_key_usage, "critical,keyCertSign,cRLSign") ||
        !AddExtension(certificate.get(), certificate.get(), NID_subject_key_identifier, "hash") ||
        X509_sign(certificate.get(), key.get(), EVP_sha256()) == 0)
        return;
    // Ownership moves to the members only here; on an early return the smart pointers free
    // whatever was made.
    key_ = key.release();
    certificate_ = certificate.release();
}

TestCertificateAuthority::~TestCertificateAuthority() {
    // Both OpenSSL functions accept null, so this also works after a constructor that gave up
    // early.
    X509_free(certificate_);
    EVP_PKEY_free(key_);
}

bool TestCertificateAuthority::WriteCertificate(const std::string& path) const {
    return ok() && WritePem(path, certificate_, nullptr);
}

bool TestCertificateAuthority::IssueServerCertificate(const std::string& certificatePath,
                                                      const std::string& keyPath) const {
    if (!ok()) return false;
    std::unique_ptr<EVP_PKEY, Closer> key(EVP_EC_gen("P-256"));
    if (!key) return false;
    std::unique_ptr<X509, Closer> certificate(NewCertificate(key.get(), 2));
    if (!certificate) return false;
    SetName(certificate.get(), "127.0.0.1");
    X509_set_issuer_name(certificate.get(), X509_get_subject_name(certificate_));
    if (!AddExtension(certificate.get(), certificate_, NID_basic_constraints, "critical,CA:FALSE") ||
        !AddExtension(certificate.get(), certificate_, NID_key_usage, "critical,digitalSignature") ||
        !AddExtension(certificate.get(), certificate_, NID_ext_key_usage, "serverAuth") ||
        !AddExtension(certificate.get(), certificate_, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") ||
        !AddExtension(certificate.get(), certificate_, NID_authority_key_identifier, "keyid:always") ||
        X509_sign(certificate.get(), key_, EVP_sha256()) == 0)
        return false;
    // The key file is written only if the certificate file succeeded; a failure of the second
    // leaves the first in place.
    return WritePem(certificatePath, certificate.get(), nullptr) && WritePem(keyPath, nullptr, key.get());
}

}  // namespace qf::test
