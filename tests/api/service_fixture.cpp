#include "service_fixture.h"

#include <cstdlib>
#include <fstream>

namespace talvora::testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "talvora-api-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

void write_bytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::unique_ptr<AppContext> make_context(const std::filesystem::path& config_dir,
                                         std::string base_url,
                                         std::optional<ApiCredentials> credentials) {
    auto context = std::make_unique<AppContext>(config_dir, std::move(base_url));
    context->set_credentials(std::move(credentials));
    return context;
}

std::string ServiceTest::input(std::string_view name, std::string_view bytes) const {
    const std::filesystem::path path = inputs.path() / name;
    std::filesystem::create_directories(path.parent_path());
    write_bytes(path, bytes);
    return path.string();
}

}  // namespace talvora::testing
