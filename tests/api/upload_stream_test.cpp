// The upload streams the CSV from disk: the exact bytes on the wire, and what happens when the
// file changes under it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "api/upload.h"
#include "commands/analysis.h"
#include "raw_reply_server.h"
#include "service_fixture.h"

namespace talvora::testing {
namespace {

constexpr std::string_view UPLOADED = R"({"upload_id":"u1","checksum":"c","size":10})";

std::string upload_reply() {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n"
           "Content-Length: " +
           std::to_string(UPLOADED.size()) + "\r\n\r\n" + std::string(UPLOADED);
}

// One request as it went over the wire.
struct WireRequest {
    std::string head;
    std::string body;
    std::size_t content_length = 0;

    std::string header(std::string_view name) const {
        const std::string field = "\r\n" + std::string(name) + ": ";
        const std::size_t at = head.find(field);
        if (at == std::string::npos) return {};
        const std::size_t start = at + field.size();
        return head.substr(start, head.find("\r\n", start) - start);
    }
};

WireRequest split(const std::string& raw) {
    WireRequest request;
    const std::size_t head_end = raw.find("\r\n\r\n");
    if (head_end == std::string::npos) return {raw, {}, 0};
    request.head = raw.substr(0, head_end + 2);
    request.body = raw.substr(head_end + 4);
    request.content_length = std::strtoull(request.header("Content-Length").c_str(), nullptr, 10);
    return request;
}

// Bytes that differ from their neighbours, so a piece sent twice or out of place shows.
std::string patterned(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 251) % 256);
    return bytes;
}

using UploadStreamTest = ServiceTest;

TEST_F(UploadStreamTest, BodyIsTheFileBetweenOneBoundaryPair) {
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"bytes a text reader would alter", std::string("date,price\r\n2024-01-02,1\0\xff\n", 26)},
        {"a line like a boundary", "a\r\n--\r\n----------------------------x--\r\n"},
        {"empty", ""},
        {"many pieces", patterned(3 * 1024 * 1024 + 7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawReplyServer raw(upload_reply());
        ASSERT_TRUE(raw.start());
        const auto ctx = make_context(config.path(), raw.base_url(), TEST_CREDENTIALS);

        ASSERT_TRUE(run_analysis(input("nested/prices.csv", c.content), *ctx).has_value());

        const auto received = raw.received();
        ASSERT_EQ(received.size(), 2u);
        const WireRequest upload = split(received[0]);
        EXPECT_TRUE(upload.head.starts_with("POST /analysis/upload HTTP/1.1\r\n"));
        const std::string type = upload.header("Content-Type");
        const std::string prefix = "multipart/form-data; boundary=";
        ASSERT_TRUE(type.starts_with(prefix)) << type;
        const std::string boundary = type.substr(prefix.size());
        EXPECT_GE(boundary.size(), 16u);
        const std::string expected =
            "--" + boundary +
            "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"prices.csv\"\r\n"
            "Content-Type: text/csv\r\n\r\n" +
            c.content + "\r\n--" + boundary + "--\r\n";
        EXPECT_EQ(upload.content_length, expected.size());
        EXPECT_TRUE(upload.body == expected) << "body of " << upload.body.size() << " bytes";
    }
}

// A 307 has the body sent again, which reads the file once more from its start.
TEST_F(UploadStreamTest, RedirectedUploadSendsTheWholeFileAgain) {
    service.answer("/analysis/upload", {307, "", "text/plain", {{"Location", "/moved"}}});
    service.answer("/moved", {200, std::string(UPLOADED)});
    service.answer("/analysis/run", {200, "{}"});
    const std::string content = patterned(1024 * 1024 + 3);

    ASSERT_TRUE(run_analysis(input("prices.csv", content), *context()).has_value());

    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 3u);
    for (const RecordedRequest& upload : {requests[0], requests[1]}) {
        ASSERT_EQ(upload.parts.size(), 1u);
        EXPECT_TRUE(upload.parts[0].content == content) << upload.path;
    }
    EXPECT_EQ(requests[1].path, "/moved");
}

// The file changes once 1 MiB of the request has arrived. The server's small receive window
// keeps the client a few MiB ahead at most, so it is then still in the middle of the file.
TEST_F(UploadStreamTest, FileChangingSizeWhileSentStopsTheBodyShort) {
    constexpr off_t SIZE = 16 * 1024 * 1024;
    const struct {
        const char* name;
        std::function<void(const std::string& path)> change;
        bool completes;
    } cases[] = {
        {"cut short", [](const std::string& p) { ASSERT_EQ(::truncate(p.c_str(), 4096), 0); },
         false},
        {"emptied", [](const std::string& p) { ASSERT_EQ(::truncate(p.c_str(), 0), 0); }, false},
        {"grown by a byte",
         [](const std::string& p) { ASSERT_EQ(::truncate(p.c_str(), SIZE + 1), 0); }, false},
        // The open file keeps its bytes: what goes out is still the whole file as checked.
        {"removed", [](const std::string& p) { ASSERT_EQ(::unlink(p.c_str()), 0); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = input("prices.csv", "");
        ASSERT_EQ(::truncate(path.c_str(), SIZE), 0);
        RawReplyServer raw(upload_reply());
        raw.when_received(1024 * 1024, [&] { c.change(path); });
        ASSERT_TRUE(raw.start());
        const auto ctx = make_context(config.path(), raw.base_url(), TEST_CREDENTIALS);

        const auto result = run_analysis(path, *ctx);
        raw.stop();

        const auto received = raw.received();
        ASSERT_FALSE(received.empty());
        const WireRequest upload = split(received[0]);
        if (c.completes) {
            EXPECT_TRUE(result.has_value()) << result.error();
            EXPECT_EQ(upload.body.size(), upload.content_length);
            EXPECT_GT(upload.body.size(), static_cast<std::size_t>(SIZE));
        } else {
            ASSERT_FALSE(result.has_value());
            EXPECT_EQ(result.error(), FILE_CHANGED_TEXT);
            EXPECT_EQ(received.size(), 1u);
            EXPECT_LT(upload.body.size(), upload.content_length);
        }
    }
}

// Between the size check and the upload the data files are read, which takes a while; a file
// that changed meanwhile is refused before anything is sent.
TEST_F(UploadStreamTest, FileNoLongerAsCheckedFailsBeforeSending) {
    const struct {
        const char* name;
        std::uint64_t measured;
        std::string expected;
    } cases[] = {
        {"shorter", 7, std::string(FILE_CHANGED_TEXT)},
        {"longer", 5, std::string(FILE_CHANGED_TEXT)},
        {"gone", 6, "Read file error: No such file or directory (os error 2)"},
    };
    const auto client = ApiClient::from_context(*context());
    ASSERT_TRUE(client.has_value()) << client.error();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = input("prices.csv", "a,b\n1\n");
        if (c.expected != FILE_CHANGED_TEXT) path += ".gone";

        const auto result = upload_csv(*client, path, c.measured);

        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error(), c.expected);
    }
    EXPECT_TRUE(service.requests().empty());
}

// Writes bytes into a named pipe once a reader has opened it.
class PipeWriter {
  public:
    PipeWriter(std::string path, std::string bytes)
        : thread_([path = std::move(path), bytes = std::move(bytes)] {
              const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
              if (fd < 0) return;
              for (std::size_t done = 0; done < bytes.size();) {
                  const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
                  if (put <= 0) break;
                  done += static_cast<std::size_t>(put);
              }
              ::close(fd);
          }) {}
    PipeWriter(const PipeWriter&) = delete;
    PipeWriter& operator=(const PipeWriter&) = delete;
    ~PipeWriter() { thread_.join(); }

  private:
    std::thread thread_;
};

// A named pipe or a /proc file tells the size 0 before it is read: it is read whole first and
// sent as it read, never as an empty file.
TEST_F(UploadStreamTest, FileWithoutASizeIsReadWholeAndSentAsRead) {
    service.answer("/analysis/upload", {200, std::string(UPLOADED)});
    service.answer("/analysis/run", {200, "{}"});

    const std::string pipe = (inputs.path() / "prices.csv").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string piped = "date,close\n" + patterned(300 * 1024);
    std::string proc_file = "/proc/self/cmdline";
    std::ifstream proc_stream(proc_file, std::ios::binary);
    const std::string cmdline{std::istreambuf_iterator<char>(proc_stream), {}};
    ASSERT_FALSE(cmdline.empty());

    {
        PipeWriter writer(pipe, piped);
        const auto result = run_analysis(pipe, *context());
        ASSERT_TRUE(result.has_value()) << result.error();
    }
    const auto result = run_analysis(proc_file, *context());
    ASSERT_TRUE(result.has_value()) << result.error();

    std::vector<std::string> sent;
    for (const RecordedRequest& r : service.requests()) {
        if (r.path != "/analysis/upload") continue;
        ASSERT_EQ(r.parts.size(), 1u);
        sent.push_back(r.parts[0].content);
    }
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[0] == piped) << sent[0].size() << " bytes from the pipe";
    EXPECT_EQ(sent[1], cmdline);
}

// Read whole, such a file is still held to the size limit, and no more of it is read.
TEST_F(UploadStreamTest, FileWithoutASizeOverTheLimitIsRefused) {
    const std::string pipe = (inputs.path() / "big.csv").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    PipeWriter writer(pipe, std::string(MAX_INPUT_BYTES + 1, 'x'));

    const auto result = run_analysis(pipe, *context());

    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), "Input file too large (100.0 MB). Maximum is 100 MB.");
    EXPECT_TRUE(service.requests().empty());
}

}  // namespace
}  // namespace talvora::testing
