// Every way a request can fail, with the exact text the analyst sees.

#include <gtest/gtest.h>

#include <map>

#include "api/api_client.h"
#include "commands/analysis.h"
#include "commands/projection.h"
#include "raw_reply_server.h"
#include "service_fixture.h"

namespace talvora::testing {
namespace {

// Upload reply that lets analysis cases pass the upload step and fail later, at the run.
constexpr std::string_view UPLOADED = R"({"upload_id":"u1","checksum":"c","size":10})";

// Replaces every occurrence. Moving past the inserted text stops a replacement that itself
// contains from from being matched again. from must not be empty, or the loop never ends.
std::string replace_all(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

enum class Task { Analysis, Projection };

// One row of the table. replies maps a request path to the test service's answer, and expected is
// the whole error text once placeholders are filled.
struct FailureCase {
    const char* name;
    Task task;
    std::map<std::string, Reply> replies;
    // "{base}" stands for the stand-in's base URL, "{closed}" for a port nobody listens on.
    std::string base_url;
    std::string expected;
};

class RequestFailureTest : public ServiceTest {
  protected:
    // Builds a fresh context on each call, so the base URL under test is the only thing that
    // changes. A projection sends an empty object; an analysis uploads a two-line CSV.
    std::expected<Json, std::string> run(Task task, const std::string& base_url) {
        const auto ctx = make_context(config.path(), base_url, TEST_CREDENTIALS);
        if (task == Task::Projection) return project_scenario(*ctx, Json::object());
        return run_analysis(input("data.csv", "a,b\n1,2\n"), *ctx);
    }
};

TEST_F(RequestFailureTest, FailuresCarryTheirExactTexts) {
    const Reply uploaded{200, std::string(UPLOADED)};
    // A 307 whose Location is the run path itself, so following it never settles and the run ends
    // with a redirect error.
    const Reply loop{307, "", "text/plain", {{"Location", "/analysis/run"}}};
    // The first five cases fail on the URL or the connection before the service sees anything; the
    // rest fail on its status, body or redirects. Any non-2xx status, 304 included, is a failure
    // that quotes the body. In the non-UTF-8 case, each bad byte sequence in that body shows as
    // one replacement character.
    const std::vector<FailureCase> cases = {
        {"connection refused",
         Task::Projection,
         {},
         "http://127.0.0.1:{closed}",
         "Projection request failed: error sending request for url "
         "(http://127.0.0.1:{closed}/events/project)"},
        {"empty base url", Task::Analysis, {}, "", "Upload failed: builder error"},
        {"url with a space",
         Task::Projection,
         {},
         "http://bad host",
         "Projection request failed: builder error"},
        {"url without host",
         Task::Analysis,
         {},
         "file://",
         "Upload failed: builder error for url (file:///analysis/upload)"},
        {"scheme without host",
         Task::Projection,
         {},
         "mailto:ops",
         "Projection request failed: builder error for url (mailto:ops/events/project)"},
        {"404 with a body",
         Task::Analysis,
         {{"/analysis/upload", uploaded}, {"/analysis/run", {404, "not found", "text/plain"}}},
         "{base}",
         "Analysis failed (404 Not Found): not found"},
        {"500 with an empty body",
         Task::Analysis,
         {{"/analysis/upload", {500, "", "text/plain"}}},
         "{base}",
         "Upload failed (500 Internal Server Error): "},
        {"unknown status",
         Task::Projection,
         {{"/events/project", {599, "busy", "text/plain"}}},
         "{base}",
         "Projection failed (599 <unknown status code>): busy"},
        {"status not followed",
         Task::Projection,
         {{"/events/project", {304, "", "text/plain"}}},
         "{base}",
         "Projection failed (304 Not Modified): "},
        {"error body not utf-8",
         Task::Projection,
         {{"/events/project", {400, "a\xC3(b\xF0\x9F", "text/plain"}}},
         "{base}",
         "Projection failed (400 Bad Request): a\xEF\xBF\xBD(b\xEF\xBF\xBD"},
        {"html with 200 to the run",
         Task::Analysis,
         {{"/analysis/upload", uploaded},
          {"/analysis/run", {200, "<html><body>ok</body></html>", "text/html"}}},
         "{base}",
         "Parse analysis response: error decoding response body"},
        {"empty 200 to the projection",
         Task::Projection,
         {{"/events/project", {200, ""}}},
         "{base}",
         "Parse projection response: error decoding response body"},
        {"json followed by more",
         Task::Projection,
         {{"/events/project", {200, "{} {}"}}},
         "{base}",
         "Parse projection response: error decoding response body"},
        {"redirect loop",
         Task::Analysis,
         {{"/analysis/upload", uploaded}, {"/analysis/run", loop}},
         "{base}",
         "Analysis request failed: error following redirect for url "
         "({base}/analysis/run)"},
    };

    // One port is picked for all cases. Nothing listens on it, so each connection is refused.
    const std::string closed = std::to_string(unused_port());
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Answers stay registered on the shared service across cases. The 500 upload case leaves
        // uploads failing until a later case registers uploaded again, so a new case that needs a
        // working upload must list it.
        for (const auto& [path, reply] : c.replies) service.answer(path, reply);
        // Placeholders are filled in both the base URL and the expected text, because error texts
        // quote the full request URL.
        const auto fill = [&](const std::string& text) {
            return replace_all(replace_all(text, "{base}", service.base_url()), "{closed}", closed);
        };

        const auto result = run(c.task, fill(c.base_url));

        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error(), fill(c.expected));
    }
}

TEST_F(RequestFailureTest, AnswerCutShortIsABodyErrorOnceTheHeadArrived) {
    // Each reply is written raw, so a head can promise Content-Length 100 and then stop early.
    const struct {
        const char* reply;
        const char* expected;  // "{base}" stands for the server's base URL
    } cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"a\":",
         "Parse projection response: request or response body error"},
        {"HTTP/1.1 500 Internal Server Error\r\nContent-Length: 100\r\n\r\npartial",
         "Projection failed (500 Internal Server Error): "},
        {"HTTP/1.1 200 OK\r\nContent-Le",
         "Projection request failed: error sending request for url ({base}/events/project)"},
        {"", "Projection request failed: error sending request for url ({base}/events/project)"},
    };
    // Once status and headers have arrived, a short 200 body fails at parsing, and a short 500
    // body is dropped, leaving empty text. A head cut short, or no reply at all, fails at sending.
    for (const auto& c : cases) {
        RawReplyServer raw(c.reply);
        ASSERT_TRUE(raw.start());

        const auto result = run(Task::Projection, raw.base_url());

        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error(), replace_all(c.expected, "{base}", raw.base_url())) << c.reply;
    }
}

TEST_F(RequestFailureTest, SelfSignedCertificateIsRefused) {
    StandinService tls(StandinService::Mode::Https);
    ASSERT_TRUE(tls.start());
    tls.answer("/events/project", {200, "{}"});

    const auto result = run(Task::Projection, tls.base_url());

    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), "Projection request failed: error sending request for url (" +
                                  tls.base_url() + "/events/project)");
    // The HTTPS connection is refused before any HTTP request is made, so the server records none.
    EXPECT_TRUE(tls.requests().empty());
}

TEST_F(RequestFailureTest, MissingOrUnsafeCredentialsSendNothing) {
    service.answer("/events/project", {200, "{}"});
    // CR LF in the id would add a header line, and DEL in the key is a control byte; both are
    // refused while the request is built.
    const struct {
        std::optional<ApiCredentials> credentials;
        std::string expected;
    } cases[] = {
        {std::nullopt, std::string(NO_CREDENTIALS_TEXT)},
        {ApiCredentials{"id\r\nX-Injected: 1", "key"}, "Projection request failed: builder error"},
        {ApiCredentials{"id", "key\x7f"}, "Projection request failed: builder error"},
    };
    for (const auto& c : cases) {
        const auto result = project_scenario(*context(c.credentials), Json::object());
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error(), c.expected);
    }
    // None of the three reached the service: missing credentials stop before building, and bad
    // ones stop at building.
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(RequestFailureTest, AnalysisReportsMissingCredentialsOnlyAfterItsInputChecks) {
    const auto no_credentials = context(std::nullopt);

    // An empty path fails the input check first, so missing credentials only surface once a real
    // file is given.
    EXPECT_EQ(run_analysis("", *no_credentials).error(), "Input file does not exist.");
    EXPECT_EQ(run_analysis(input("x.csv", "a\n"), *no_credentials).error(), NO_CREDENTIALS_TEXT);
    EXPECT_TRUE(service.requests().empty());
}

}  // namespace
}  // namespace talvora::testing
