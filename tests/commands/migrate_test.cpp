/*
 * Tests migrate_data_files, which seals plain-JSON expectations.json and scenarios.json in the app
 * folder with the machine password. A file is sealed once and opens back to the exact original
 * text. Content that is not plain JSON is left as it is, and a missing folder or unreadable file
 * is skipped. When a write fails the plain file stays, so a later run seals it.
 */
#include "commands/migrate.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "../support/temp_dir.h"
#include "crypto/sealed.h"
#include "platform/files.h"
#include "platform/files_testing.h"
#include "platform/machine.h"

namespace talvora {
namespace {

namespace fs = std::filesystem;

class MigrateDataFiles : public ::testing::Test {
  protected:
    fs::path expectations() const { return dir_.path() / "expectations.json"; }
    fs::path scenarios() const { return dir_.path() / "scenarios.json"; }
    void migrate() const { migrate_data_files(AppContext(dir_.path(), "http://unused")); }
    TempDir dir_;
};

TEST_F(MigrateDataFiles, PlainFilesAreSealedOnceAndOpenToTheSameText) {
    const std::string config = "{\"domains\": {}}\n";
    const std::string table = "[{\"name\": \"stress\"}]";
    put_file(expectations(), config);
    put_file(scenarios(), table);

    migrate();
    const std::string sealed_config = content_of(expectations());
    const std::string sealed_table = content_of(scenarios());
    // The sealed form adds 45 bytes, the same overhead as a config save.
    EXPECT_EQ(sealed_config.size(), config.size() + 45);
    EXPECT_EQ(decrypt_data(sealed_config, machine_password()), config);
    EXPECT_EQ(decrypt_data(sealed_table, machine_password()), table);

    migrate();  // already sealed: left exactly as it is
    EXPECT_EQ(content_of(expectations()), sealed_config);
    EXPECT_EQ(content_of(scenarios()), sealed_table);
    // Running twice adds no files next to the two data files.
    EXPECT_EQ(dir_.entries().size(), 2u);
}

TEST_F(MigrateDataFiles, ContentThatIsNotPlainJsonIsLeftAlone) {
    // These are the contents load_config treats as not plain; the last one cannot even be opened,
    // yet it is not sealed a second time.
    for (const std::string content : {" {}", "\n[1]", "\xEF\xBB\xBF{}", "", "42", "\x02garbage"}) {
        put_file(expectations(), content);
        put_file(scenarios(), content);
        migrate();
        EXPECT_EQ(content_of(expectations()), content);
        EXPECT_EQ(content_of(scenarios()), content);
    }
}

TEST_F(MigrateDataFiles, MissingFolderOrUnreadableFileIsSkippedSilently) {
    const fs::path absent = dir_.path() / "config";
    // A missing folder is not created.
    migrate_data_files(AppContext(absent, "http://unused"));
    EXPECT_FALSE(fs::exists(absent));

    fs::create_directory(expectations());  // metadata works, reading does not
    migrate();
    EXPECT_TRUE(fs::is_directory(expectations()));
}

TEST_F(MigrateDataFiles, FailedWriteKeepsThePlainFileForTheNextStart) {
    const std::string config = "{\"a\": 1}";
    put_file(expectations(), config);
    // A failure at the rename step leaves the new bytes out of place, and the entry check below
    // shows no temporary file is kept.
    set_write_fault_hook(
        [](WriteStep step, std::size_t) { return step == WriteStep::Rename ? EROFS : 0; });
    migrate();
    set_write_fault_hook({});
    EXPECT_EQ(content_of(expectations()), config);
    EXPECT_EQ(dir_.entries(), std::vector<std::string>{"expectations.json"});

    // Once the hook is cleared, the next run seals the still-plain file.
    migrate();
    EXPECT_EQ(decrypt_data(content_of(expectations()), machine_password()), config);
}

}  // namespace
}  // namespace talvora
