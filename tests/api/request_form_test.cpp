// What the service receives: URL, headers, the multipart part and the JSON bodies.

#include <gtest/gtest.h>

#include "commands/analysis.h"
#include "commands/projection.h"
#include "service_fixture.h"

namespace talvora::testing {
namespace {

constexpr std::string_view UPLOADED = R"({"upload_id":"u1","checksum":"c","size":10})";

// Keys are inserted out of alphabetical order and current_regime is an explicit null, so the body
// check below shows keys sorted and nulls kept.
Json shock_request() {
    Json event = Json::object();
    event["event_id"] = "e1";
    event["severity"] = 0.5;
    event["probability"] = 0.5;
    event["timing_days"] = 30;
    Json request = Json::object();
    request["name"] = "Shock";
    request["events"] = Json::array({event});
    request["current_regime"] = nullptr;
    return request;
}

// Absent headers are checked as nullopt, so a client that adds a User-Agent or an Expect header
// fails here.
void expect_common_headers(const RecordedRequest& request, std::string_view authorization) {
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.header("Authorization"), std::string(authorization));
    EXPECT_EQ(request.header("Accept"), "*/*");
    EXPECT_EQ(request.header("User-Agent"), std::nullopt);
    EXPECT_EQ(request.header("Expect"), std::nullopt);
}

using RequestFormTest = ServiceTest;

TEST_F(RequestFormTest, AnalysisUploadsTheFileUnchangedAndPostsTheRunBody) {
    service.answer("/analysis/upload", {200, std::string(UPLOADED)});
    service.answer("/analysis/run", {200, R"({"summary":{"assets":[]}})"});
    // Bytes a text-mode reader would alter: CR LF, a NUL and a byte that is not UTF-8.
    const std::string csv("date,price\r\n2024-01-02,1\0\xff\n", 26);
    // The folders in the path are dropped; only the last component becomes the part's file name.
    const std::string path = input("nested/folder/prices.csv", csv);

    const auto result = run_analysis(path, *context());

    ASSERT_TRUE(result.has_value()) << result.error();
    EXPECT_EQ(*result, Json::parse(R"({"summary":{"assets":[]}})"));
    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 2u);

    const RecordedRequest& upload = requests[0];
    EXPECT_EQ(upload.path, "/analysis/upload");
    expect_common_headers(upload, "License id-1.key-2");
    EXPECT_TRUE(upload.header("Content-Type")->starts_with("multipart/form-data; boundary="));
    ASSERT_EQ(upload.parts.size(), 1u);
    EXPECT_EQ(upload.parts[0].name, "file");
    EXPECT_EQ(upload.parts[0].file_name, "prices.csv");
    EXPECT_EQ(upload.parts[0].content_type, "text/csv");
    EXPECT_EQ(upload.parts[0].content, csv);

    const RecordedRequest& run = requests[1];
    EXPECT_EQ(run.path, "/analysis/run");
    expect_common_headers(run, "License id-1.key-2");
    EXPECT_EQ(run.header("Content-Type"), "application/json");
    // Fields the command does not set go out as JSON null, with keys in alphabetical order.
    EXPECT_EQ(run.body, R"({"compare_pair":null,"config":null,"scenarios":null,"upload_id":"u1"})");
}

TEST_F(RequestFormTest, ProjectionPostsTheCompactRequest) {
    service.answer("/events/project", {200, "{}"});

    const auto result = project_scenario(*context(), shock_request());

    ASSERT_TRUE(result.has_value()) << result.error();
    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/events/project");
    expect_common_headers(requests[0], "License id-1.key-2");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
    // The body is compact, with keys sorted at every level, the event's members included.
    EXPECT_EQ(requests[0].body,
              R"({"current_regime":null,"events":[{"event_id":"e1","probability":0.5,)"
              R"("severity":0.5,"timing_days":30}],"name":"Shock"})");
}

TEST_F(RequestFormTest, BaseUrlIsJoinedByPlainConcatenation) {
    // The base URL is not normalised: a trailing slash yields a double slash, so the service is
    // told to answer those paths.
    service.answer("//analysis/upload", {200, std::string(UPLOADED)});
    service.answer("//analysis/run", {200, "{}"});
    service.answer("//events/project", {200, "{}"});
    const auto with_slash = make_context(config.path(), service.base_url() + "/", TEST_CREDENTIALS);

    ASSERT_TRUE(run_analysis(input("a.csv", "x\n"), *with_slash).has_value());
    ASSERT_TRUE(project_scenario(*with_slash, shock_request()).has_value());

    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].path, "//analysis/upload");
    EXPECT_EQ(requests[1].path, "//analysis/run");
    EXPECT_EQ(requests[2].path, "//events/project");
}

TEST_F(RequestFormTest, EmptyCredentialsStillSendTheHeader) {
    service.answer("/events/project", {200, "{}"});

    ASSERT_TRUE(project_scenario(*context(ApiCredentials{"", ""}), shock_request()).has_value());

    ASSERT_EQ(service.requests().size(), 1u);
    // The header is License, the id, a dot and the key. With both empty only the dot remains, just
    // as id-1 and key-2 give License id-1.key-2.
    EXPECT_EQ(service.requests()[0].header("Authorization"), "License .");
}

TEST_F(RequestFormTest, AnyJsonAnswerIsTheProjectionResult) {
    // Duplicate keys keep their last value and surrounding whitespace is allowed. Arrays, strings
    // and null all count as results, not only objects.
    const struct {
        const char* body;
        Json expected;
    } cases[] = {
        {"[]", Json::array()},
        {"\"text\"", Json("text")},
        {" \n{\"a\":1,\"a\":2}\t", Json::parse(R"({"a":2})")},
        {"null", Json(nullptr)},
    };
    for (const auto& c : cases) {
        service.answer("/events/project", {200, c.body});
        const auto result = project_scenario(*context(), shock_request());
        ASSERT_TRUE(result.has_value()) << c.body << ": " << result.error();
        EXPECT_EQ(*result, c.expected) << c.body;
    }
}

TEST_F(RequestFormTest, RedirectKeepsTheLicenseOnlyOnTheSameHost) {
    StandinService other;
    ASSERT_TRUE(other.start());
    other.answer("/events/project", {200, "{}"});
    service.answer("/moved", {200, "{}"});
    // A second server on its own port, reached only through an absolute Location.
    const std::string elsewhere = "http://localhost:" + std::to_string(other.port());

    // 307 repeats the POST with its body, so the body is checked on arrival as well.
    service.answer("/events/project", {307, "", "text/plain", {{"Location", "/moved"}}});
    // The relative Location resolves against the service, so this run is answered by /moved.
    ASSERT_TRUE(project_scenario(*context(), shock_request()).has_value());
    service.answer("/events/project",
                   {307, "", "text/plain", {{"Location", elsewhere + "/events/project"}}});
    ASSERT_TRUE(project_scenario(*context(), shock_request()).has_value());

    // Three requests arrive here: the first POST, its repeat at /moved, and the second POST, which
    // was then sent on to the other server.
    const auto here = service.requests();
    ASSERT_EQ(here.size(), 3u);
    EXPECT_EQ(here[1].path, "/moved");
    EXPECT_EQ(here[1].header("Authorization"), "License id-1.key-2");
    EXPECT_EQ(here[1].body, here[0].body);
    const auto there = other.requests();
    ASSERT_EQ(there.size(), 1u);
    EXPECT_EQ(there[0].method, "POST");
    EXPECT_EQ(there[0].body, here[0].body);
    // The other server gets the POST and its body but no Authorization, so the license never
    // leaves the original server.
    EXPECT_EQ(there[0].header("Authorization"), std::nullopt);
}

}  // namespace
}  // namespace talvora::testing
