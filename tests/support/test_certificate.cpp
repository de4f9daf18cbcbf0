#include "test_certificate.h"

#include <openssl/x509v3.h>

namespace talvora::testing {

TestCertificate make_test_certificate() {
    TestCertificate made;
    made.key.reset(EVP_EC_gen("P-256"));
    made.certificate.reset(X509_new());
    if (!made.key || !made.certificate) return {};
    X509* cert = made.certificate.get();

    // The value 2 means version 3, which the extension below needs.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 60 * 60);
    X509_set_pubkey(cert, made.key.get());
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);

    X509_EXTENSION* alt_name =
        X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1");
    if (alt_name == nullptr) return {};
    X509_add_ext(cert, alt_name, -1);
    X509_EXTENSION_free(alt_name);

    if (X509_sign(cert, made.key.get(), EVP_sha256()) == 0) return {};
    return made;
}

}  // namespace talvora::testing
