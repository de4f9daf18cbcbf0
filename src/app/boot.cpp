/*
 * Builds the starting application state. The configuration folder lies under the application
 * folder, and the compute base URL comes from the environment or the default. Licence credentials
 * come from two environment variables and are optional. Data files are migrated on the fully
 * set-up context, and then the App is returned holding the built-in event catalogue.
 */
#include "app/boot.h"

#include "app/event_catalog.h"
#include "commands/migrate.h"
#include "platform/env.h"
#include "platform/folders.h"

namespace talvora {

namespace {

std::optional<ApiCredentials> credentials_from_environment() {
    EnvVar id = read_env(LICENSE_ID_VARIABLE);
    EnvVar key = read_env(LICENSE_KEY_VARIABLE);
    // Both variables must be in the Set state. Any other state of either one leaves the context
    // without credentials.
    if (id.state != EnvVar::State::Set || key.state != EnvVar::State::Set) return std::nullopt;
    return ApiCredentials{std::move(id.value), std::move(key.value)};
}

}  // namespace

std::filesystem::path application_folder() {
    std::filesystem::path base = roaming_app_data_dir().value_or(std::filesystem::path("."));
    return base / APPLICATION_ID;
}

std::string compute_base_url() {
    EnvVar url = read_env(COMPUTE_URL_VARIABLE);
    if (url.state == EnvVar::State::Set) return url.value;
    return std::string(DEFAULT_COMPUTE_URL);
}

App boot() {
    std::filesystem::path config_dir = application_folder() / CONFIG_SUBFOLDER;
    auto context = std::make_shared<AppContext>(std::move(config_dir), compute_base_url());
    context->set_credentials(credentials_from_environment());

    // Runs after the credentials are set, so the migration receives the completed context.
    migrate_data_files(*context);

    App app;
    app.context = std::move(context);
    app.scenario.event_catalog = builtin_event_catalog();
    return app;
}

}  // namespace talvora
