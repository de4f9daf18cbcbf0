#include "commands/migrate.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "commands/data_files.h"
#include "crypto/sealed.h"
#include "platform/files.h"
#include "platform/machine.h"

namespace talvora {

void migrate_data_files(const AppContext& context) {
    const std::string password = machine_password();
    for (const std::string_view name : DATA_FILE_NAMES) {
        const std::filesystem::path path = context.config_dir() / name;
        if (!metadata_available(path)) continue;

        const auto bytes = read_whole_file(path);
        // Empty, already sealed or anything else that is not plain JSON stays as it is.
        if (!bytes || !is_plain_json(*bytes)) continue;

        const auto sealed = encrypt_data(*bytes, password);
        if (!sealed) continue;
        // A file that cannot be replaced stays plain and is tried again at the next start.
        (void)write_file_atomic(path, *sealed);
    }
}

}  // namespace talvora
