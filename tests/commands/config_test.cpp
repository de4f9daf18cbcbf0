/*
 * Exercises load_config and save_config against a temporary config folder. A missing file yields
 * the built-in default and touches nothing on disk. Files that are plain JSON and files sealed
 * with the machine password both load, and every failure comes back as a text message. A save
 * always writes the sealed pretty form, and a failed, oversized or concurrent save never leaves a
 * partial file or stray entries. sealed, opened and describe turn values and errors into strings,
 * so expected and actual results compare as plain text.
 */
#include "commands/config.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/temp_dir.h"
#include "commands/default_config.h"
#include "crypto/sealed.h"
#include "platform/files.h"
#include "platform/files_testing.h"
#include "platform/machine.h"

namespace talvora {
namespace {

namespace fs = std::filesystem;

// An empty password selects the machine password that load_config uses; any other password yields
// a file load cannot open. value_or lets the test continue with empty content after the
// expectation has failed.
std::string sealed(std::string_view text, std::string_view password = {}) {
    const std::string machine = machine_password();
    auto bytes = encrypt_data(text, password.empty() ? std::string_view(machine) : password);
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or("");
}

std::string opened(std::string_view bytes) {
    auto text = decrypt_data(bytes, machine_password());
    // A failure is returned as bracketed text so it shows up in a string mismatch.
    return text ? *text : "<" + text.error() + ">";
}

std::string describe(const std::expected<Json, std::string>& result) {
    // Successes and errors both become strings, so gtest prints one readable difference for
    // either.
    return result ? compact_json(*result) : "error: " + result.error();
}

Json default_value() {
    return parse_json_text(DEFAULT_CONFIG).value();
}

// A document whose pretty text is exactly the given number of bytes.
Json document_of_size(std::size_t bytes) {
    // The pretty text of {"k": ""} measures the fixed frame, and the string is padded with x's,
    // which need no escaping, up to the target. bytes must be at least that frame size.
    const std::size_t frame = pretty_json(Json{{"k", ""}}).size();
    return Json{{"k", std::string(bytes - frame, 'x')}};
}

class ConfigFiles : public ::testing::Test {
  protected:
    fs::path file() const { return dir_.path() / "expectations.json"; }
    AppContext context() const { return AppContext(dir_.path(), "http://unused"); }
    TempDir dir_;
};

TEST_F(ConfigFiles, MissingFileGivesTheDefaultAndWritesNothing) {
    const auto first = load_config(context());
    ASSERT_TRUE(first.has_value()) << first.error();
    EXPECT_EQ(*first, default_value());
    // A second load returns the same value, so the first load stored nothing on disk.
    EXPECT_EQ(load_config(context()), first);
    EXPECT_TRUE(dir_.entries().empty());

    // Not even the folder is created.
    const AppContext absent(dir_.path() / "none", "http://unused");
    EXPECT_EQ(load_config(absent), first);
    EXPECT_FALSE(fs::exists(dir_.path() / "none"));
}

TEST_F(ConfigFiles, PlainFileCases) {
    // Only text starting with { or [ is read as plain. A leading space, newline or other byte, or
    // a bare number, is taken as sealed and fails as an unknown format. After one complete value
    // any further content is a parse error: in "{}\0{}" the NUL at index 2 is reported at column
    // 3. Invalid UTF-8 is reported by byte index.
    const struct {
        std::string content;
        std::expected<Json, std::string> expected;
    } cases[] = {
        {"{\"b\": 1, \"a\": [2.0]}\n", Json::parse(R"({"a": [2.0], "b": 1})")},
        {"[1, {\"x\": null}]", Json::parse(R"([1, {"x": null}])")},
        {"{}\n{}", std::unexpected("Config parse error: trailing characters at line 2 column 1")},
        {std::string("{}\0{}", 5),
         std::unexpected("Config parse error: trailing characters at line 1 column 3")},
        {"", std::unexpected("Config file is empty")},
        {" {}", std::unexpected("Unknown encryption format version")},
        {"\n{}", std::unexpected("Unknown encryption format version")},
        {"\xEF\xBB\xBF{}", std::unexpected("Unknown encryption format version")},
        {"42", std::unexpected("Unknown encryption format version")},
        {"{\"a\": \"\xFF\"}", std::unexpected("invalid utf-8 sequence of 1 bytes from index 7")},
        {"[\"\xE2\x82", std::unexpected("incomplete utf-8 byte sequence from index 2")},
    };
    for (const auto& c : cases) {
        put_file(file(), c.content);
        EXPECT_EQ(describe(load_config(context())), describe(c.expected)) << c.content;
        EXPECT_EQ(content_of(file()), c.content) << "a load never writes";
    }
}

TEST_F(ConfigFiles, UnreadableFileGivesTheFileSystemText) {
    // A directory at the file's path makes the read fail, and the OS message is returned
    // unchanged.
    fs::create_directory(file());
    EXPECT_EQ(load_config(context()), std::unexpected("Is a directory (os error 21)"));
}

TEST_F(ConfigFiles, SealedFileCases) {
    // Once opened, sealed text may be any JSON value: "42" loads here although the plain "42" is
    // rejected. Parse and UTF-8 errors match those of plain files.
    const struct {
        std::string content;
        std::expected<Json, std::string> expected;
    } cases[] = {
        {sealed("42"), Json(42)},
        {sealed("{\"z\": 1.5, \"a\": \"\xC3\xA9\"}"), Json::parse(R"({"a": "é", "z": 1.5})")},
        {sealed("{\"a\": 1}", "another machine"),
         std::unexpected("Decryption failed: invalid key or tampered data")},
        {sealed("[1] 2"), std::unexpected("Config parse error: trailing characters at line 1 "
                                          "column 5")},
        {sealed("\"ab\xC3"), std::unexpected("incomplete utf-8 byte sequence from index 3")},
    };
    for (const auto& c : cases) {
        put_file(file(), c.content);
        EXPECT_EQ(describe(load_config(context())), describe(c.expected));
    }
}

TEST_F(ConfigFiles, SavingTheDefaultWritesItsSealedPrettyText) {
    ASSERT_TRUE(save_config(context(), default_value()).has_value());
    const std::string bytes = content_of(file());
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes[0], '\x02');

    const std::string text = opened(bytes);
    // The saved text is the pretty form of the parsed value, with keys sorted (conformal first,
    // violation last) rather than in the order of DEFAULT_CONFIG, and with 2.0 keeping its decimal
    // point.
    EXPECT_EQ(text, pretty_json(default_value()));
    EXPECT_TRUE(text.starts_with("{\n  \"conformal\": {\n")) << text.substr(0, 40);
    EXPECT_TRUE(
        text.ends_with("  \"violation\": {\n    \"decay\": 0.85,\n"
                       "    \"persistence_window\": 5\n  }\n}"));
    EXPECT_NE(text.find("\"tolerance_std\": 2.0\n"), std::string::npos);
    EXPECT_NE(text.find("\"baseline_window\": 60,"), std::string::npos);
    // Only the target file remains afterwards, with no leftover temporary entry.
    EXPECT_EQ(dir_.entries(), std::vector<std::string>{"expectations.json"});
}

TEST_F(ConfigFiles, SaveReplacesAPlainFileWithTheSealedFormThatLoadsBack) {
    put_file(file(), "{\"envelopes\": {\"w\": 3}}\n");
    const auto loaded = load_config(context());
    ASSERT_TRUE(loaded.has_value()) << loaded.error();
    ASSERT_TRUE(save_config(context(), *loaded).has_value());
    // The file now fails is_plain_json, which shows the save rewrote it sealed.
    EXPECT_FALSE(is_plain_json(content_of(file())));
    EXPECT_EQ(load_config(context()), loaded);
}

TEST_F(ConfigFiles, SizeLimitIsOnThePrettyText) {
    // The limit is measured on the pretty text: exactly MAX_CONFIG_BYTES saves, and the stored
    // file is 45 bytes longer.
    ASSERT_EQ(pretty_json(document_of_size(MAX_CONFIG_BYTES)).size(), MAX_CONFIG_BYTES);
    ASSERT_TRUE(save_config(context(), document_of_size(MAX_CONFIG_BYTES)).has_value());
    const std::string saved = content_of(file());
    EXPECT_EQ(saved.size(), MAX_CONFIG_BYTES + 45);

    EXPECT_EQ(save_config(context(), document_of_size(MAX_CONFIG_BYTES + 1)),
              std::unexpected("Configuration too large (max 256 KiB)."));
    // A rejected save leaves the previous file byte for byte.
    EXPECT_EQ(content_of(file()), saved);
}

TEST_F(ConfigFiles, SaveCreatesMissingFoldersAndReportsOneItCannotMake) {
    const AppContext deleted(dir_.path() / "app" / "config", "http://unused");
    // Both missing levels, app and config, are created before the write.
    ASSERT_TRUE(save_config(deleted, Json{{"a", 1}}).has_value());
    EXPECT_EQ(opened(content_of(dir_.path() / "app" / "config" / "expectations.json")),
              "{\n  \"a\": 1\n}");

    // A file standing where the folder should be: the folder step fails quietly, the write
    // reports why.
    put_file(dir_.path() / "blocked", "");
    const AppContext blocked(dir_.path() / "blocked", "http://unused");
    EXPECT_EQ(save_config(blocked, Json{{"a", 1}}), std::unexpected(os_error_text(ENOTDIR)));
}

TEST_F(ConfigFiles, FailedWriteLeavesTheOldFile) {
    ASSERT_TRUE(save_config(context(), Json{{"version", "old"}}).has_value());
    const std::string before = content_of(file());

    // The hook returns an errno to inject, or 0 to go on; here the first write call, made before
    // any bytes are written, fails with ENOSPC.
    set_write_fault_hook([](WriteStep step, std::size_t written) {
        return step == WriteStep::Write && written == 0 ? ENOSPC : 0;
    });
    const auto result = save_config(context(), Json{{"version", "new"}});
    // The hook is process-wide, so it is cleared at once to keep it from failing the later saves
    // and tests.
    set_write_fault_hook({});

    EXPECT_EQ(result, std::unexpected(os_error_text(ENOSPC)));
    EXPECT_EQ(content_of(file()), before);
    EXPECT_EQ(dir_.entries(), std::vector<std::string>{"expectations.json"});
}

TEST_F(ConfigFiles, ConcurrentSavesLeaveOneCompleteDocument) {
    constexpr int kSaves = 6;
    // Different sizes, so bytes of two writes mixed together could not open.
    const auto value_of = [](int i) {
        return Json{{"saved_by", i},
                    {"padding", std::string(1000 * static_cast<std::size_t>(i), 'p')}};
    };
    std::vector<std::thread> savers;
    std::vector<std::expected<void, std::string>> results(kSaves);
    for (int i = 0; i < kSaves; ++i) {
        // Each thread writes only its own results slot, so the threads share no element.
        savers.emplace_back([&, i] { results[i] = save_config(context(), value_of(i)); });
    }
    for (auto& saver : savers) saver.join();
    for (const auto& result : results) EXPECT_TRUE(result.has_value());

    const auto loaded = load_config(context());
    ASSERT_TRUE(loaded.has_value()) << loaded.error();
    // -1 when the key is absent, which the range checks then reject.
    const int winner = loaded->value("saved_by", -1);
    ASSERT_GE(winner, 0);
    ASSERT_LT(winner, kSaves);
    // The whole document, padding included, must equal one saver's value, not a mix of several.
    EXPECT_EQ(*loaded, value_of(winner));
    EXPECT_EQ(dir_.entries(), std::vector<std::string>{"expectations.json"});
}

}  // namespace
}  // namespace talvora
