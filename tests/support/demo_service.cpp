/*
 * Produces fixed JSON answers for the upload, analysis and projection endpoints.
 * demo_analysis_result returns one fixed analysis whose dated series come from sine waves, and
 * demo_projection derives every figure from the summed severity times probability of the request's
 * events. DemoResponder checks each request's Authorization header and method, then routes it by
 * path. Upload ids are recorded under a mutex, so a run succeeds only with an id this responder
 * handed out earlier, which means an upload must come before a run.
 */
#include "demo_service.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace talvora::testing {

namespace {

using nlohmann::json;

// "2024-01-02" and onwards, one calendar day per step.
std::string demo_date(int day_index) {
    // February has 29 days because the dates are in 2024. For example, index 0 gives day 2,
    // "2024-01-02"; index 30 gives day 32, which becomes "2024-02-01"; index 59 ends at
    // "2024-03-01".
    static constexpr int month_days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 0;
    int day = day_index + 2;
    while (day > month_days[month]) {
        day -= month_days[month];
        month = (month + 1) % 12;
    }
    char text[32];
    std::snprintf(text, sizeof text, "2024-%02d-%02d", month + 1, day);
    return text;
}

double rounded(double value) {
    // Keeps four decimals: 0.123456 becomes 1234.56, rounds to 1235, and gives 0.1235.
    return std::round(value * 10000.0) / 10000.0;
}

json dated_series(const char* key, int count, double base, double swing, double period) {
    json series = json::array();
    for (int i = 0; i < count; ++i) {
        // A sine wave around base, plus a small 0.00/0.01/0.02 step that repeats every three
        // points; at i = 0 the value is exactly base.
        const double value = base + swing * std::sin(i / period) + 0.01 * (i % 3);
        series.push_back({{"date", demo_date(i)}, {key, rounded(value)}});
    }
    return series;
}

std::string hex(std::uint64_t value) {
    char text[24];
    // Always 16 hex digits, zero-padded, which fits the buffer together with its terminator.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

Reply json_reply(int status, const json& body) {
    return Reply{status, body.dump(), "application/json", {}};
}

Reply error_reply(int status, const std::string& detail) {
    return json_reply(status, json{{"detail", detail}});
}

}  // namespace

json demo_analysis_result() {
    // The same count sets total_dates and the length of every dated series, so they agree.
    constexpr int days = 60;
    return json{
        {"summary",
         {{"assets", {"AAPL", "MSFT", "XOM", "JPM", "TLT", "GLD"}},
          {"total_dates", days},
          {"feature_count", 36},
          {"violation_count", 7},
          {"crisis_count", 2},
          {"entropy_regime", "transitional"},
          {"hurst_classification", "persistent"}}},
        {"scenario_matrix",
         {{"scenarios",
           {{"credit_crunch",
             {{"triggered", true},
              {"severity", "high"},
              {"stressed_domains", {"credit", "liquidity"}}}},
            {"energy_spike",
             {{"triggered", false}, {"severity", "low"}, {"stressed_domains", json::array()}}},
            {"rate_shock",
             {{"triggered", true}, {"severity", "medium"}, {"stressed_domains", {"rates"}}}}}}}},
        {"stress_profiles",
         {{"baseline",
           {{"latest",
             {{"credit", 0.42}, {"equity", 0.31}, {"liquidity", 0.27}, {"rates", 0.55}}}}},
          {"stressed",
           {{"latest",
             {{"credit", 0.78}, {"equity", 0.64}, {"liquidity", 0.71}, {"rates", 0.83}}}}}}},
        {"evi_analysis",
         {{"run_a",
           {{"violation_mass",
             {{"credit", 0.18}, {"equity", 0.07}, {"liquidity", 0.12}, {"rates", 0.22}}}}}}},
        {"entropy",
         {{"normalized", 0.73},
          {"regime", "transitional"},
          {"renyi_2", 2.41},
          {"series", dated_series("entropy", days, 0.7, 0.12, 6.0)}}},
        {"changepoints",
         {{"cusum", dated_series("statistic", days, 1.5, 1.2, 9.0)},
          {"ewma", dated_series("statistic", days, 0.8, 0.5, 5.0)},
          {"consensus", {{{"date", demo_date(18)}}, {{"date", demo_date(41)}}}}}},
        {"hurst",
         {{"hurst", 0.62},
          {"classification", "persistent"},
          {"rolling", dated_series("hurst", days, 0.6, 0.08, 11.0)}}},
        {"divergence",
         {{"hellinger", 0.184}, {"wasserstein", 0.0371}, {"mmd", 0.0125}, {"energy", 0.0932}}},
    };
}

json demo_projection(const json& request) {
    double load = 0.0;
    std::size_t event_count = 0;
    // When events are missing or not an array, load stays 0 and the projection is the calmest one.
    if (request.contains("events") && request["events"].is_array()) {
        for (const json& event : request["events"]) {
            const json severity = event.value("severity", json(nullptr));
            const json probability = event.value("probability", json(nullptr));
            // An event without numeric severity and probability adds nothing to load but still
            // counts toward event_count in the narrative.
            if (severity.is_number() && probability.is_number()) {
                load += severity.get<double>() * probability.get<double>();
            }
            ++event_count;
        }
    }
    // pressure lies in [0, 1): a load of 0 gives risk 20 ("stable"), a load of 1 gives pressure
    // 0.5 and risk 57.5 ("stressed"), and risk passes 66 once pressure is above about 0.61.
    const double pressure = load / (1.0 + load);
    const double risk = rounded(20.0 + 75.0 * pressure);
    // The same bands as the risk gauge's colours, so the caption matches the ring.
    const char* regime = risk <= 33.0 ? "stable" : risk <= 66.0 ? "stressed" : "crisis";

    const std::pair<const char*, double> domains[] = {
        {"credit", 0.9}, {"equity", 0.7}, {"liquidity", 0.8}, {"rates", 0.6}};
    json peak = json::object();
    json weighted = json::object();
    json trajectories = json::object();
    for (const auto& [domain, weight] : domains) {
        // Capped at 1: for credit (weight 0.9) at pressure 0.5, top = 0.15 + 0.45 = 0.6.
        const double top = rounded(std::min(1.0, 0.15 + weight * pressure));
        peak[domain] = top;
        weighted[domain] = rounded(top * 0.6);
        json points = json::array();
        // Ten points, for days 0 through 90: stress rises linearly to its top at day 20, then
        // decays with a 45-day scale, so day 65 is top/e.
        for (int day = 0; day <= 90; day += 10) {
            const double rise = std::min(1.0, day / 20.0);
            const double decay = std::exp(-std::max(0, day - 20) / 45.0);
            points.push_back({{"day", day}, {"stress", rounded(top * rise * decay)}});
        }
        trajectories[domain] = points;
    }

    // A request without a name yields an empty scenario_name.
    const std::string name = request.value("name", std::string());
    return json{
        {"scenario_name", name},
        {"probability_weighted_stress", weighted},
        {"peak_stress", peak},
        {"risk_score", risk},
        {"expected_duration_days", rounded(30.0 + 60.0 * pressure)},
        {"domain_trajectories", trajectories},
        {"regime_classification", regime},
        {"narrative", "The scenario combines " + std::to_string(event_count) +
                          " event(s). Stress peaks about twenty days in, led by credit and "
                          "liquidity, and fades over the following quarter."},
        {"comparable_periods",
         {{{"date_range", "2008-09 to 2009-03"},
           {"description", "Global financial crisis"},
           {"similarity_score", rounded(0.4 + 0.5 * pressure)},
           {"outcome_summary", "Credit spreads widened sharply before policy support."}},
          {{"date_range", "2020-02 to 2020-04"},
           {"description", "Pandemic liquidity shock"},
           {"similarity_score", rounded(0.3 + 0.4 * pressure)},
           {"outcome_summary", "A fast drawdown followed by a quick recovery."}}}},
    };
}

// The header must read "License <id>.<key>" exactly.
DemoResponder::DemoResponder(std::string license_id, std::string license_key)
    : expected_authorization_("License " + license_id + "." + license_key) {}

Reply DemoResponder::operator()(const RecordedRequest& request) {
    // The license is checked before the method, so a wrong license gets 401 even on a request that
    // is not a POST.
    if (request.header("Authorization") != expected_authorization_) {
        return error_reply(401, "invalid license");
    }
    if (request.method != "POST") return error_reply(405, "use POST");

    if (request.path == "/analysis/upload") {
        // The checksum and size come from the form part named "file"; any other parts are ignored.
        const auto file =
            std::find_if(request.parts.begin(), request.parts.end(),
                         [](const RecordedPart& part) { return part.name == "file"; });
        if (file == request.parts.end()) return error_reply(422, "missing form part: file");
        std::lock_guard lock(mutex_);
        // Ids count from 1 for each responder, so the first upload is "demo-upload-1".
        const std::string id = "demo-upload-" + std::to_string(next_upload_++);
        uploads_.insert(id);
        return json_reply(
            200, json{{"upload_id", id}, {"checksum", hex(file->fnv1a)}, {"size", file->size}});
    }

    // Uploads are handled above because their body is a multipart form; every other path needs a
    // JSON object, and parsing without exceptions turns bad text into a 400.
    const json body = json::parse(request.body, nullptr, /*allow_exceptions=*/false);
    if (body.is_discarded() || !body.is_object())
        return error_reply(400, "body is not a JSON object");

    if (request.path == "/analysis/run") {
        const json id = body.value("upload_id", json(nullptr));
        // The same mutex as in the upload branch guards uploads_ while the id is looked up.
        std::lock_guard lock(mutex_);
        if (!id.is_string() || !uploads_.contains(id.get<std::string>())) {
            return error_reply(404, "unknown upload");
        }
        return json_reply(200, demo_analysis_result());
    }
    if (request.path == "/events/project") return json_reply(200, demo_projection(body));
    // Any other path with a valid JSON body gets 404.
    return error_reply(404, "not found");
}

}  // namespace talvora::testing
