#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace talvora {

// The two service credentials, sent as "License {license_id}.{license_key}".
struct ApiCredentials {
    std::string license_id;
    std::string license_key;
};

// Built once at start-up and shared by the state and the running tasks. Only the credential
// slot may change afterwards, and only under its lock.
class AppContext {
  public:
    AppContext(std::filesystem::path config_dir, std::string api_base_url)
        : config_dir_(std::move(config_dir)), api_base_url_(std::move(api_base_url)) {}

    const std::filesystem::path& config_dir() const { return config_dir_; }
    const std::string& api_base_url() const { return api_base_url_; }

    void set_credentials(std::optional<ApiCredentials> credentials) {
        std::lock_guard lock(credentials_mutex_);
        api_credentials_ = std::move(credentials);
    }

    // Runs fn with the credential slot while holding its lock; fn must not wait.
    template <typename Fn>
    auto with_credentials(Fn&& fn) const {
        std::lock_guard lock(credentials_mutex_);
        return fn(api_credentials_);
    }

  private:
    const std::filesystem::path config_dir_;
    const std::string api_base_url_;
    mutable std::mutex credentials_mutex_;
    std::optional<ApiCredentials> api_credentials_;
};

using ContextHandle = std::shared_ptr<AppContext>;

}  // namespace talvora
