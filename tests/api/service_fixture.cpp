/*
 * Builds an AppContext aimed at a given service URL with the given credentials, and writes test
 * input files into the fixture's inputs folder.
 */
#include "service_fixture.h"

#include <cstdlib>
#include <fstream>

namespace talvora::testing {

std::unique_ptr<AppContext> make_context(const std::filesystem::path& config_dir,
                                         std::string base_url,
                                         std::optional<ApiCredentials> credentials) {
    auto context = std::make_unique<AppContext>(config_dir, std::move(base_url));
    context->set_credentials(std::move(credentials));
    return context;
}

std::string ServiceTest::input(std::string_view name, std::string_view bytes) const {
    const std::filesystem::path path = inputs.path() / name;
    // A name such as "nested/prices.csv" needs its parent folders made before put_file can write
    // the bytes.
    std::filesystem::create_directories(path.parent_path());
    put_file(path, bytes);
    return path.string();
}

}  // namespace talvora::testing
