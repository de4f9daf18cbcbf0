// The stand-in's demo answers: the client takes them through its own requests, and they hold
// every value the pages read, in the form the pages expect.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "api/api_client.h"
#include "api/projected_outcome.h"
#include "commands/analysis.h"
#include "commands/projection.h"
#include "demo_service.h"
#include "service_fixture.h"

namespace talvora::testing {
namespace {

// Runs the fixture's service with the demo responder answering every request, so the client is
// driven through its real request code.
class DemoServiceTest : public ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // The lambda captures this, so the responder member must outlive the service's calls;
        // TearDown makes sure of that by stopping the service first.
        service.set_responder([this](const RecordedRequest& r) { return responder(r); });
    }
    // The service calls into the responder, which goes before the base class's service.
    void TearDown() override { service.stop(); }
    // A context carrying the demo license credentials, which the responder accepts.
    std::unique_ptr<AppContext> demo_context() const {
        return context(ApiCredentials{DEMO_LICENSE_ID, DEMO_LICENSE_KEY});
    }

    DemoResponder responder{DEMO_LICENSE_ID, DEMO_LICENSE_KEY};
};

// A scenario body with one event, named "Shock"; the projection tests vary its severity and
// probability.
Json projection_request(double severity, double probability) {
    Json event = {{"event_id", "e1"},
                  {"probability", probability},
                  {"severity", severity},
                  {"timing_days", 30}};
    return {{"current_regime", nullptr}, {"events", Json::array({event})}, {"name", "Shock"}};
}

TEST_F(DemoServiceTest, ClientRunsAnAnalysisAndAProjectionWithTheDemoLicense) {
    const auto analysis =
        run_analysis(input("prices.csv", "date,a\n2024-01-02,1\n"), *demo_context());
    ASSERT_TRUE(analysis.has_value()) << analysis.error();
    // The client's parsed analysis must compare equal to the responder's demo document.
    EXPECT_EQ(*analysis, demo_analysis_result());

    const auto answer = project_scenario(*demo_context(), projection_request(0.5, 0.5));
    ASSERT_TRUE(answer.has_value()) << answer.error();
    const auto outcome = read_projected_outcome(*answer);
    ASSERT_TRUE(outcome.has_value()) << outcome.error();
    EXPECT_EQ(outcome->scenario_name, "Shock");

    // A context from the fixture's context(), without the demo credentials, must be refused, and
    // the error must begin with the projection prefix and the 401 status.
    const auto refused = project_scenario(*context(), projection_request(0.5, 0.5));
    ASSERT_FALSE(refused.has_value());
    EXPECT_TRUE(refused.error().starts_with("Projection failed (401 Unauthorized): "))
        << refused.error();
}

// The stand-in program runs with recording off: files stream through it and are not kept,
// yet the answer still counts and hashes every byte.
TEST_F(DemoServiceTest, UploadAnswerCountsTheStreamedFile) {
    // With recording off nothing is kept, which the empty requests() check at the end confirms.
    service.set_recording(false);
    const auto client = ApiClient::from_context(*demo_context());
    ASSERT_TRUE(client.has_value()) << client.error();
    // Two small bodies with known checksums, including the empty one, and one body of just over 3
    // MiB whose size is checked but not its checksum.
    const struct {
        std::string content;
        const char* checksum;  // none: not checked
    } cases[] = {
        {"foobar", "85944171f73967e8"},
        {"", "cbf29ce484222325"},
        {std::string(3 * 1024 * 1024 + 7, 'x'), nullptr},
    };
    for (const auto& c : cases) {
        const std::string& content = c.content;
        const FilePart part{
            "file", "prices.csv", "text/csv", content.size(),
            [&content](std::uint64_t offset,
                       std::span<char> buffer) -> std::expected<std::size_t, std::string> {
                // The reader copies exactly the window it is asked for, starting at offset; it
                // relies on the client never asking past content.size().
                std::memcpy(buffer.data(), content.data() + offset, buffer.size());
                return buffer.size();
            }};

        const auto answer = client->post_file("/analysis/upload", part, UPLOAD_ERRORS);

        ASSERT_TRUE(answer.has_value()) << answer.error();
        // The reply reports the byte count and checksum the responder computed while the file
        // streamed through.
        const Json reply = Json::parse(*answer);
        EXPECT_EQ(reply["size"], content.size());
        if (c.checksum != nullptr) {
            EXPECT_EQ(reply["checksum"], c.checksum);
        }
    }
    EXPECT_TRUE(service.requests().empty());
}

// A form cut off before its declared length is neither recorded nor answered with success.
TEST_F(DemoServiceTest, BodyCutShortIsNotTakenAsAnUpload) {
    // A raw socket lets the request claim a length it does not deliver, which the client would
    // never send.
    const int connection = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(connection, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(service.port()));
    ASSERT_EQ(::connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::string part =
        "--b\r\nContent-Disposition: form-data; name=\"file\"; filename=\"p.csv\"\r\n"
        "Content-Type: text/csv\r\n\r\na,b\n";
    // Content-Length claims 1000 bytes, but only the part header and a few CSV bytes follow, with
    // no closing boundary.
    const std::string request =
        "POST /analysis/upload HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Authorization: License demo.talvora-demo\r\n"
        "Content-Type: multipart/form-data; boundary=b\r\nContent-Length: 1000\r\n\r\n" +
        part;
    // MSG_NOSIGNAL stops SIGPIPE from killing the test if the server has already closed.
    ASSERT_EQ(::send(connection, request.data(), request.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(request.size()));
    ::shutdown(connection, SHUT_WR);

    // After the write side is shut down the server sees end of input, and reading until recv
    // returns 0 or an error collects whatever it answers.
    std::string answer;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(connection, buffer, sizeof buffer, 0)) > 0;) {
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(connection);

    // Any answer other than a 2xx passes, including no answer at all.
    EXPECT_FALSE(answer.starts_with("HTTP/1.1 2")) << answer;
    EXPECT_TRUE(service.requests().empty());
}

TEST(DemoAnalysisResult, HoldsEveryReadValueInItsExpectedForm) {
    // As the client receives it: counts written as plain digits read back as unsigned.
    const Json document = Json::parse(demo_analysis_result().dump());
    // Passes only for non-negative whole numbers, so a negative count or one with a fraction
    // fails.
    const auto count = [](const Json& v) { return v.is_number_unsigned(); };
    const auto number = [](const Json& v) { return v.is_number(); };
    const auto text = [](const Json& v) {
        return v.is_string() && !v.get_ref<const std::string&>().empty();
    };
    const auto share = [](const Json& v) {
        return v.is_number() && v.get<double>() >= 0.0 && v.get<double>() <= 1.0;
    };
    // A chart series: dated points whose labels cut to month-day, with a number under key.
    const auto series = [](const char* key) {
        // Fewer than two points fail, since the charts draw no line for them. Each date must be
        // exactly 10 characters long.
        return [key](const Json& v) {
            if (!v.is_array() || v.size() < 2) return false;
            for (const Json& point : v) {
                if (!point.contains(key) || !point[key].is_number()) return false;
                if (!point.contains("date") || !point["date"].is_string() ||
                    point["date"].get<std::string>().size() != 10) {
                    return false;
                }
            }
            return true;
        };
    };
    // An object of domain shares, as drawn by the bar charts.
    const auto bars = [share](const Json& v) {
        if (!v.is_object() || v.empty()) return false;
        for (const auto& [domain, value] : v.items()) {
            if (!share(value)) return false;
        }
        return true;
    };
    const auto non_empty_array = [](const Json& v) { return v.is_array() && !v.empty(); };

    // Each row pairs a JSON pointer with the test its value must pass.
    const struct {
        const char* pointer;
        std::function<bool(const Json&)> fits;
    } cases[] = {
        {"/summary/assets", non_empty_array},
        {"/summary/total_dates", count},
        {"/summary/feature_count", count},
        {"/summary/violation_count", count},
        {"/summary/crisis_count", count},
        {"/summary/entropy_regime", text},
        {"/summary/hurst_classification", text},
        {"/entropy/normalized", share},
        {"/entropy/regime", text},
        {"/entropy/renyi_2", number},
        {"/entropy/series", series("entropy")},
        {"/changepoints/cusum", series("statistic")},
        {"/changepoints/ewma", series("statistic")},
        {"/changepoints/consensus", non_empty_array},
        {"/hurst/hurst", share},
        {"/hurst/classification", text},
        {"/hurst/rolling", series("hurst")},
        {"/divergence/hellinger", share},
        {"/divergence/wasserstein", number},
        {"/divergence/mmd", number},
        {"/divergence/energy", number},
    };
    for (const auto& c : cases) {
        const Json::json_pointer pointer(c.pointer);
        // The presence check comes first because at() on a missing pointer would throw instead of
        // naming the path.
        ASSERT_TRUE(document.contains(pointer)) << c.pointer;
        EXPECT_TRUE(c.fits(document.at(pointer))) << c.pointer << ": " << document.at(pointer);
    }

    // One row per scenario, with a status, a severity and the stressed domains.
    const Json& scenarios = document["scenario_matrix"]["scenarios"];
    ASSERT_TRUE(scenarios.is_object() && !scenarios.empty());
    // Every scenario row needs a boolean trigger, non-empty severity text and an array of
    // non-empty domain names.
    for (const auto& [name, row] : scenarios.items()) {
        EXPECT_TRUE(row["triggered"].is_boolean()) << name;
        EXPECT_TRUE(text(row["severity"])) << name;
        ASSERT_TRUE(row["stressed_domains"].is_array()) << name;
        for (const Json& domain : row["stressed_domains"]) EXPECT_TRUE(text(domain)) << name;
    }
    ASSERT_TRUE(document["stress_profiles"].is_object() && !document["stress_profiles"].empty());
    for (const auto& [profile, value] : document["stress_profiles"].items()) {
        // Only each profile's latest entry is checked as bar data.
        EXPECT_TRUE(bars(value["latest"])) << profile;
    }
    const Json& evi = document["evi_analysis"];
    ASSERT_TRUE(evi.is_object() && !evi.empty());
    // Only the first evi entry's violation_mass is checked.
    EXPECT_TRUE(bars(evi.begin().value()["violation_mass"]));

    // The figures agree with each other.
    EXPECT_EQ(document["summary"]["total_dates"], document["entropy"]["series"].size());
    EXPECT_EQ(document["summary"]["entropy_regime"], document["entropy"]["regime"]);
    EXPECT_EQ(document["summary"]["hurst_classification"], document["hurst"]["classification"]);
}

// The pairs grow in both severity and probability, from an impossible, harmless event up to a
// certain, severe one.
TEST(DemoProjection, FiguresStayInRangeAndGrowWithTheScenario) {
    // Starting at -1 lets the first score pass the strictly-greater check even when it is 0.
    double previous_risk = -1.0;
    for (const auto& [severity, probability] :
         std::vector<std::pair<double, double>>{{0.0, 0.0}, {0.3, 0.5}, {0.5, 0.5}, {1.0, 1.0}}) {
        const auto outcome =
            read_projected_outcome(demo_projection(projection_request(severity, probability)));
        ASSERT_TRUE(outcome.has_value()) << outcome.error();
        // Strictly greater: each harsher scenario must raise the score.
        EXPECT_GT(outcome->risk_score, previous_risk) << severity;
        EXPECT_LE(outcome->risk_score, 100.0);
        previous_risk = outcome->risk_score;
        EXPECT_FALSE(outcome->regime_classification.empty());
        EXPECT_FALSE(outcome->narrative.empty());
        ASSERT_FALSE(outcome->peak_stress.empty());
        for (const auto& [domain, peak] : outcome->peak_stress) {
            EXPECT_GE(peak, 0.0) << domain;
            EXPECT_LE(peak, 1.0) << domain;
            // Every domain with a peak needs a trajectory, and none of its points may exceed that
            // peak.
            ASSERT_TRUE(outcome->domain_trajectories.contains(domain)) << domain;
            for (const TrajectoryPoint& point : outcome->domain_trajectories.at(domain)) {
                EXPECT_LE(point.stress, peak) << domain << " day " << point.day;
            }
        }
    }
}

}  // namespace
}  // namespace talvora::testing
