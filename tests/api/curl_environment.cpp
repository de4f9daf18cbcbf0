#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// libcurl is set up once for the whole test program, as the client's main does. Proxies from
// the environment would route loopback requests elsewhere, so they are cleared.
class CurlEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        for (const char* name :
             {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "HTTP_PROXY"}) {
            unsetenv(name);
        }
        ASSERT_EQ(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_OK);
    }
    void TearDown() override { curl_global_cleanup(); }
};

const ::testing::Environment* const curl_environment =
    ::testing::AddGlobalTestEnvironment(new CurlEnvironment);

}  // namespace
