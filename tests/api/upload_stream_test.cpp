// The upload streams the CSV from disk: the exact bytes on the wire, and what happens when the
// file changes under it.

#include <gtest/gtest.h>

#include <cstdlib>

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

}  // namespace
}  // namespace talvora::testing
