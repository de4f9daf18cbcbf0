// The analysis run: input checks, their order, the data files and the upload answer.

#include <gtest/gtest.h>
#include <unistd.h>

#include <locale.h>

#include "api/upload.h"
#include "commands/analysis.h"
#include "crypto/sealed.h"
#include "platform/machine.h"
#include "service_fixture.h"

namespace talvora::testing {
namespace {

constexpr std::string_view UPLOADED = R"({"upload_id":"u1","checksum":"c","size":10})";

// Seals text with this machine's password, the way data files are read back. A failed encryption
// is flagged and yields an empty string.
std::string sealed(std::string_view plaintext) {
    auto bytes = encrypt_data(plaintext, machine_password());
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or("");
}

// The exact run body, with config and scenarios spliced in as raw JSON text and the keys in sorted
// order.
std::string run_body(std::string_view config, std::string_view scenarios) {
    return R"({"compare_pair":null,"config":)" + std::string(config) + R"(,"scenarios":)" +
           std::string(scenarios) + R"(,"upload_id":"u1"})";
}

class RunAnalysisTest : public ServiceTest {
  protected:
    // Every test starts with a working upload and run, so any failure comes from the inputs or
    // data files under test.
    void SetUp() override {
        ServiceTest::SetUp();
        service.answer("/analysis/upload", {200, std::string(UPLOADED)});
        service.answer("/analysis/run", {200, R"({"done":true})"});
    }

    // A file of the given size without writing its bytes.
    std::string sparse_input(off_t size) const {
        const std::string path = input("big.csv", "");
        // truncate grows the empty file as a hole, so the size check sees the full size without
        // the bytes being written.
        EXPECT_EQ(::truncate(path.c_str(), size), 0);
        return path;
    }

    // Data files live in the config folder that make_context receives.
    std::filesystem::path data_file(const char* name) const { return config.path() / name; }
};

TEST_F(RunAnalysisTest, SizeLimitIsCheckedBeforeTheCredentials) {
    const auto no_credentials = context(std::nullopt);
    // 104,857,600 is 100 × 1,048,576, the largest size accepted, so it passes and the run moves on
    // to the missing credentials. One byte more is 100.00000095 MB, printed with one decimal as
    // 100.0; 157,286,400 bytes is exactly 150.0.
    const struct {
        off_t size;
        std::string expected;
    } cases[] = {
        {104'857'600, std::string(NO_CREDENTIALS_TEXT)},
        {104'857'601, "Input file too large (100.0 MB). Maximum is 100 MB."},
        {157'286'400, "Input file too large (150.0 MB). Maximum is 100 MB."},
    };
    for (const auto& c : cases) {
        const auto result = run_analysis(sparse_input(c.size), *no_credentials);
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error(), c.expected) << c.size;
    }
}

// The GUI toolkit adopts the user's locale; a decimal comma must not reach the size message.
TEST_F(RunAnalysisTest, SizeMessageKeepsTheDecimalPointUnderAnyLocale) {
    locale_t comma = nullptr;
    // Locale names differ between systems, so several spellings are tried until one exists.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        comma = ::newlocale(LC_NUMERIC_MASK, name, nullptr);
        if (comma != nullptr) break;
    }
    if (comma == nullptr) GTEST_SKIP() << "no locale with a decimal comma installed";

    // The run's checks happen on this thread, so a thread locale is enough.
    const locale_t before = ::uselocale(comma);
    // The thread locale is restored and freed right after the run, so later tests on this thread
    // are unaffected.
    const auto result = run_analysis(sparse_input(157'286'400), *context(std::nullopt));
    ::uselocale(before);
    ::freelocale(comma);

    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), "Input file too large (150.0 MB). Maximum is 100 MB.");
}

TEST_F(RunAnalysisTest, MissingInputIsReportedBeforeAnythingElse) {
    for (const std::string& path :
         std::vector<std::string>{"", "/no/such/folder/prices.csv", std::string("a\0b", 3)}) {
        // An empty path, a missing folder, and a path with an embedded NUL all count as missing.
        EXPECT_EQ(run_analysis(path, *context()).error(), "Input file does not exist.");
    }
    // None of these inputs sent a request.
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(RunAnalysisTest, FolderInputFailsAtTheReadAfterTheDataFiles) {
    const std::string folder = inputs.path().string();

    // A folder passes the existence and size checks and fails only when its bytes are read.
    EXPECT_EQ(run_analysis(folder, *context()).error(),
              "Read file error: Is a directory (os error 21)");
    // A bad data file wins over the folder: the data files are read first.
    put_file(data_file("scenarios.json"), "{\"a\":\"\xff\"}");
    // The bad byte sits at index 6, right after the six bytes {"a":".
    EXPECT_EQ(run_analysis(folder, *context()).error(),
              "invalid utf-8 sequence of 1 bytes from index 6");
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(RunAnalysisTest, DataFilesEndTheRunOnlyWhenUnreadableOrPlainAndNotUtf8) {
    // A plain data file that is not UTF-8 ends the run with the decoder's text. The bad byte
    // follows {"k":" at index 6, and the cut-off sequence starts after [" at index 2.
    const struct {
        const char* name;
        const char* file;
        std::string content;
        std::string expected;
    } cases[] = {
        {"invalid sequence", "expectations.json", "{\"k\":\"\xc3\x28\"}",
         "invalid utf-8 sequence of 1 bytes from index 6"},
        {"cut short", "scenarios.json", "[\"\xe2\x82",
         "incomplete utf-8 byte sequence from index 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        put_file(dir.path() / c.file, c.content);
        const auto ctx = make_context(dir.path(), service.base_url(), TEST_CREDENTIALS);
        EXPECT_EQ(run_analysis(input("x.csv", "a\n"), *ctx).error(), c.expected);
    }

    TempDir dir;
    // A directory in place of a data file cannot be read, which ends the run, unlike a file whose
    // content is merely unusable.
    std::filesystem::create_directory(dir.path() / "expectations.json");
    const auto ctx = make_context(dir.path(), service.base_url(), TEST_CREDENTIALS);
    EXPECT_EQ(run_analysis(input("x.csv", "a\n"), *ctx).error(), "Is a directory (os error 21)");

    EXPECT_TRUE(service.requests().empty());
}

TEST_F(RunAnalysisTest, UnusableDataFilesAreSentAsNull) {
    // Keys are out of order so the sent body shows the scenarios table sorted. Each value is a
    // pair of a string and a list of strings.
    const std::string table = R"({"b":["t",[]],"a":["u",["v","w"]]})";
    const std::string sorted_table = R"({"a":["u",["v","w"]],"b":["t",[]]})";
    // An unusable data file becomes null without ending the run. The scalar 42 and a leading space
    // both send a file down the sealed path, where decryption fails. A sealed 42 is sent as 42 for
    // expectations, while scenarios must be an object of string and string-list pairs. A repeated
    // key keeps its last value, and an empty object is kept.
    const struct {
        const char* name;
        std::optional<std::string> expectations;
        std::optional<std::string> scenarios;
        std::string body;
    } cases[] = {
        {"both absent", std::nullopt, std::nullopt, run_body("null", "null")},
        {"both plain", R"({"z":1,"a":[1.5,"x"]})", table,
         run_body(R"({"a":[1.5,"x"],"z":1})", sorted_table)},
        {"both sealed", sealed("42"), sealed(table), run_body("42", sorted_table)},
        {"plain scalar is taken for sealed", "42", std::nullopt, run_body("null", "null")},
        {"leading space is taken for sealed", " {}", " {}", run_body("null", "null")},
        {"empty files", "", "", run_body("null", "null")},
        {"invalid json", "{\"a\":", "[", run_body("null", "null")},
        {"sealed for another machine", encrypt_data("{}", "elsewhere").value_or(""), std::nullopt,
         run_body("null", "null")},
        {"sealed and not utf-8", sealed("{\"a\":\"\xff\"}"), sealed("{\"\xff\":0}"),
         run_body("null", "null")},
        {"table as array", std::nullopt, "[]", run_body("null", "null")},
        {"pair of one", std::nullopt, R"({"a":["x"]})", run_body("null", "null")},
        {"pair of three", std::nullopt, R"({"a":["x",["y"],"z"]})", run_body("null", "null")},
        {"list with a number", std::nullopt, R"({"a":["x",[1]]})", run_body("null", "null")},
        {"empty table", std::nullopt, "{}", run_body("null", "{}")},
        {"repeated key", std::nullopt, R"({"a":["x",[]],"a":["y",["z"]]})",
         run_body("null", R"({"a":["y",["z"]]})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.expectations) put_file(dir.path() / "expectations.json", *c.expectations);
        if (c.scenarios) put_file(dir.path() / "scenarios.json", *c.scenarios);
        const auto ctx = make_context(dir.path(), service.base_url(), TEST_CREDENTIALS);
        // Requests accumulate on the shared service, so the count is taken before the run, and
        // each success must add exactly two.
        const std::size_t before = service.requests().size();

        const auto result = run_analysis(input("x.csv", "a\n"), *ctx);

        ASSERT_TRUE(result.has_value()) << result.error();
        const auto requests = service.requests();
        ASSERT_EQ(requests.size(), before + 2);
        EXPECT_EQ(requests.back().body, c.body);
    }
}

TEST_F(RunAnalysisTest, UploadAnswerIsReadStrictly) {
    // The upload answer must be an object, or a three-element array in the order upload_id,
    // checksum, size. upload_id must be a string and size a whole number that fits in 64 unsigned
    // bits: 2^64 - 1 passes and 2^64 fails. Negative, fractional, exponent or string sizes are
    // refused, as are a duplicate key, a wrong array length, trailing text and an empty body.
    // Unknown members and surrounding whitespace are accepted.
    const struct {
        const char* answer;
        std::optional<std::string> upload_id;  // none: the answer is refused
    } cases[] = {
        {R"({"upload_id":"u1","checksum":"c","size":10,"extra":[1,{}]})", "u1"},
        {R"( ["u2","c",10] )", "u2"},
        {R"({"size":18446744073709551615,"checksum":"","upload_id":"u3"})", "u3"},
        {R"({"upload_id":"u1","size":10})", std::nullopt},
        {R"({"upload_id":"u1","checksum":"c","size":-1})", std::nullopt},
        {R"({"upload_id":"u1","checksum":"c","size":1.5})", std::nullopt},
        {R"({"upload_id":"u1","checksum":"c","size":1e3})", std::nullopt},
        {R"({"upload_id":"u1","checksum":"c","size":18446744073709551616})", std::nullopt},
        {R"({"upload_id":"u1","checksum":"c","size":"10"})", std::nullopt},
        {R"({"upload_id":7,"checksum":"c","size":10})", std::nullopt},
        {R"({"upload_id":"a","upload_id":"b","checksum":"c","size":10})", std::nullopt},
        {R"(["u1","c"])", std::nullopt},
        {R"(["u1","c",10,0])", std::nullopt},
        {R"({"upload_id":"u1","checksum":"c","size":10} x)", std::nullopt},
        {"\"u1\"", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        service.answer("/analysis/upload", {200, c.answer});
        const std::size_t before = service.requests().size();

        const auto result = run_analysis(input("x.csv", "a\n"), *context());

        const auto requests = service.requests();
        if (c.upload_id) {
            ASSERT_TRUE(result.has_value()) << result.error();
            ASSERT_EQ(requests.size(), before + 2);
            EXPECT_EQ(Json::parse(requests.back().body)["upload_id"], *c.upload_id);
        } else {
            ASSERT_FALSE(result.has_value());
            EXPECT_EQ(result.error(), "Parse upload response: error decoding response body");
            // A refused answer ends the run right after the upload, so only one request is added.
            EXPECT_EQ(requests.size(), before + 1);
        }
    }
}

TEST(UploadFileName, IsTheLastComponentOfThePath) {
    // The name is the last path component, ignoring a trailing slash or trailing dot. When no name
    // is left, as for the root, the current folder or a parent step, data.csv is used.
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"/data/2024/prices.csv", "prices.csv"},
        {"prices.csv", "prices.csv"},
        {"exports/latest/", "latest"},
        {"exports/latest/.", "latest"},
        {"/", "data.csv"},
        {".", "data.csv"},
        {"exports/..", "data.csv"},
    };
    for (const auto& c : cases) EXPECT_EQ(upload_file_name(c.path), c.name) << c.path;
}

}  // namespace
}  // namespace talvora::testing
