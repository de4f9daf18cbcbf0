/*
 * Tests for booting the app: the compute URL and license credentials read from the environment,
 * the state boot starts in, and where the application folder lies. ScopedEnv changes one
 * environment variable for a scope and puts it back. BootTest points XDG_CONFIG_HOME at a fresh
 * temporary folder, so boot never sees the real configuration home.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../support/temp_dir.h"
#include "app/boot.h"
#include "app/event_catalog.h"

namespace talvora {
namespace {

// Sets or clears an environment variable for one test and restores it afterwards.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The earlier value is copied before setenv or unsetenv runs, because the pointer getenv
        // returns may not stay valid once the environment changes.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    // Only the pointer passed in is kept, so the name it points to must stay alive until the
    // destructor restores the variable.
    const char* name_;
    std::optional<std::string> old_;
};

// Boots with the application folder inside a fresh temporary folder.
class BootTest : public ::testing::Test {
  protected:
    TempDir dir_;
    // Members are initialised in declaration order, so dir_ exists before root_ and xdg_ read its
    // path.
    const std::filesystem::path& root_ = dir_.path();
    ScopedEnv xdg_{"XDG_CONFIG_HOME", dir_.path().c_str()};
};

TEST_F(BootTest, ComputeUrlFromEnvironment) {
    // An unset variable gives the default URL. An empty or padded value is kept exactly as given.
    // A value that is not valid UTF-8 falls back to the default.
    const struct {
        const char* value;
        std::string expected;
    } cases[] = {
        {nullptr, std::string(DEFAULT_COMPUTE_URL)},
        {"", ""},
        {"http://127.0.0.1:9/api/", "http://127.0.0.1:9/api/"},
        {" http://spaced ", " http://spaced "},
        {"http://bad\xff\xfe", std::string(DEFAULT_COMPUTE_URL)},
    };
    for (const auto& c : cases) {
        ScopedEnv env(COMPUTE_URL_VARIABLE, c.value);
        App app = boot();
        ASSERT_TRUE(app.context);
        EXPECT_EQ(app.context->api_base_url(), c.expected) << (c.value ? c.value : "(unset)");
    }
}

TEST_F(BootTest, InitialStateAndNoFolderCreated) {
    App app = boot();
    EXPECT_EQ(app.context->config_dir(), root_ / "com.veldris.marlune" / "config");
    // boot only works out the folder path, and the folder itself must not exist afterwards.
    EXPECT_FALSE(std::filesystem::exists(root_ / "com.veldris.marlune"));
    EXPECT_EQ(app.page, Page::Dashboard);
    EXPECT_EQ(app.analysis.result_tab, ResultTab::Overview);
    EXPECT_EQ(app.config_section, ConfigSection::Envelopes);
    EXPECT_FALSE(app.analysis.analysis_result);
    EXPECT_FALSE(app.config_value);
    EXPECT_EQ(app.scenario.event_catalog, builtin_event_catalog());
}

TEST_F(BootTest, CredentialsNeedBothVariables) {
    // slot copies the stored credentials out through with_credentials, so each boot's result can
    // be checked after that App is gone.
    auto slot = [](const App& app) {
        return app.context->with_credentials(
            [](const std::optional<ApiCredentials>& c) { return c; });
    };
    {
        ScopedEnv id(LICENSE_ID_VARIABLE, "lic-1");
        ScopedEnv key(LICENSE_KEY_VARIABLE, nullptr);
        // A license id without a key leaves the credentials empty.
        EXPECT_FALSE(slot(boot()));
    }
    {
        ScopedEnv id(LICENSE_ID_VARIABLE, "lic-1");
        ScopedEnv key(LICENSE_KEY_VARIABLE, "secret");
        auto credentials = slot(boot());
        ASSERT_TRUE(credentials);
        EXPECT_EQ(credentials->license_id, "lic-1");
        EXPECT_EQ(credentials->license_key, "secret");
    }
}

TEST(ApplicationFolder, FallsBackToWorkingDirectory) {
    ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    // With neither XDG_CONFIG_HOME nor HOME set, the folder is placed under the working directory.
    EXPECT_EQ(application_folder(), std::filesystem::path(".") / "com.veldris.marlune");
}

}  // namespace
}  // namespace talvora
