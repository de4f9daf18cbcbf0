#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "api/context.h"
#include "standin_service.h"
#include "temp_dir.h"

namespace talvora::testing {

using talvora::TempDir;

inline const ApiCredentials TEST_CREDENTIALS{"id-1", "key-2"};

std::unique_ptr<AppContext> make_context(const std::filesystem::path& config_dir,
                                         std::string base_url,
                                         std::optional<ApiCredentials> credentials);

// A started stand-in service, a folder for the data files and one for inputs.
class ServiceTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(service.start()); }

    std::unique_ptr<AppContext> context(
        std::optional<ApiCredentials> credentials = TEST_CREDENTIALS) const {
        return make_context(config.path(), service.base_url(), std::move(credentials));
    }
    // Writes an input file and returns its path.
    std::string input(std::string_view name, std::string_view bytes) const;

    StandinService service;
    TempDir config;
    TempDir inputs;
};

}  // namespace talvora::testing
