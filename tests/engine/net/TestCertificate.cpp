/*
 * Builds an EC certificate for one host in memory, signs it with its own key, then writes
 * certificate and key to two PEM files. AddExtension puts in both extensions before the signing,
 * because the signature covers them. A true result means that both files were written; a failure
 * at the second file leaves the first on disk.
 */
#include "TestCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>

namespace {

bool AddExtension(X509* certificate, int id, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value.c_str());
    if (!extension) return false;
    // X509_add_ext stores a copy, so the extension made here is freed whether or not the adding
    // worked.
    bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

}  // namespace

bool WriteSelfSignedCertificate(const std::string& host, const std::string& certificateFile,
                                const std::string& keyFile) {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), &X509_free);
    if (!key || !certificate) return false;
    X509* cert = certificate.get();
    // The field counts from zero: 2 stands for X.509 v3, the version that has extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from an hour ago, so a peer whose clock runs a little behind can still accept it.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 2 * 86400);
    X509_set_pubkey(cert, key.get());
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(host.c_str()),
                               -1, -1, 0);
    X509_set_issuer_name(cert, name);
    if (!AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE") ||
        !AddExtension(cert, NID_subject_alt_name, "DNS:" + host) ||
        X509_sign(cert, key.get(), EVP_sha256()) == 0)
        return false;

    FILE* out = std::fopen(certificateFile.c_str(), "wb");
    if (!out) return false;
    bool written = PEM_write_X509(out, cert) == 1;
    std::fclose(out);
    out = std::fopen(keyFile.c_str(), "wb");
    if (!out) return false;
    written = PEM_write_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1 && written;
    std::fclose(out);
    return written;
}
