#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace talvora::testing {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
    void operator()(X509* certificate) const { X509_free(certificate); }
};

// A self-signed certificate for 127.0.0.1 and its key, made fresh for each test run, so no
// key material is kept in the tree.
struct TestCertificate {
    std::unique_ptr<EVP_PKEY, KeyFree> key;
    std::unique_ptr<X509, CertificateFree> certificate;
};

// Empty pointers when OpenSSL fails.
TestCertificate make_test_certificate();

}  // namespace talvora::testing
