/*
 * Lays out the dashboard from the last analysis result: four stat cards from the summary, a
 * scenario table and a row of domain stress charts. Each section reads the JSON only through the
 * result_doc rules, so a missing or wrong-typed member falls back to a default instead of failing.
 * A section with nothing to show becomes a grey note, while the page's titles stay in place.
 * view_dashboard builds the sections only once a result exists.
 */
#include "views/dashboard.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "views/parts.h"
#include "views/result_doc.h"
#include "views/stat_card.h"
#include "views/styles.h"
#include "views/table.h"
#include "widgets/chart/bar_chart.h"

namespace talvora {

namespace {

Element stat_cards(const Json& result) {
    const Json& summary = member(result, "summary");
    // A count that is not an unsigned integer shows as "0", and a missing text shows as an em
    // dash.
    return row({stat_card("Violations",
                          std::to_string(count_value(member(summary, "violation_count")))),
                stat_card("Crisis Events",
                          std::to_string(count_value(member(summary, "crisis_count")))),
                stat_card("Entropy Regime", text_or_dash(member(summary, "entropy_regime"))),
                stat_card("Hurst", text_or_dash(member(summary, "hurst_classification")))})
        .with_spacing(12);
}

// Puts ", " only between parts, so one part comes back unchanged and an empty list gives the empty
// text.
std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) {
        if (!out.empty()) out += ", ";
        out += part;
    }
    return out;
}

Element scenario_matrix(const Json& result) {
    // Reads result.scenario_matrix.scenarios; table rows follow the scenarios' key byte order.
    const auto scenarios = entries(member(result, {"scenario_matrix", "scenarios"}));
    if (scenarios.empty()) return note_text("No scenario data available.", 12);

    // Static, so the column list is built once and reused on every rebuild of the page.
    static const std::vector<TableColumn> columns = {
        {"Scenario", Length::portion(3)},
        {"Status", Length::portion(1)},
        {"Severity", Length::portion(1)},
        {"Stressed Domains", Length::portion(3)},
    };
    std::vector<std::vector<std::string>> rows;
    std::vector<Rgba> colors;
    rows.reserve(scenarios.size());
    colors.reserve(scenarios.size());
    for (const auto& [name, scenario] : scenarios) {
        // Only the JSON value true makes a scenario active; a missing flag or a string "true" do
        // not.
        const bool triggered = flag_value(member(*scenario, "triggered"));
        // A scenario without a string severity shows "low".
        rows.push_back({std::string(name), triggered ? "\u25CF Active" : "\u25CB Inactive",
                        text_or(member(*scenario, "severity"), "low"),
                        joined(strings_of(member(*scenario, "stressed_domains")))});
        // colors runs parallel to rows, one entry per row, so data_table gives row j the colour
        // colors[j].
        colors.push_back(triggered ? COLOR_DANGER : COLOR_MUTED);
    }
    // The fixed height bounds the table, so a long scenario list scrolls inside it.
    return container(data_table(columns, rows, colors)).with_height(Length::fixed(300));
}

Element stress_card(std::string_view profile,
                    const std::vector<std::pair<std::string_view, const Json*>>& domains) {
    std::vector<BarItem> bars;
    bars.reserve(domains.size());
    for (const auto& [domain, value] : domains) {
        const double v = number_value(*value);
        bars.push_back(BarItem{std::string(domain), v, stress_color(v)});
    }
    // The height comes from the shared rule, so every stress chart uses it; for example, 4 bars
    // give 26 * 4 + 16 = 120.
    const float height = stress_chart_height(bars.size());
    Element chart =
        canvas(std::make_shared<BarChart>(std::move(bars)), Length::fill(), Length::fixed(height));
    // An equal portion of the row's width per card, so all profile charts get the same width.
    return container(column({title_text(std::string(profile), 13), std::move(chart)})
                         .with_padding(Padding::all(12))
                         .with_spacing(4))
        .with_width(Length::portion(1))
        .with_container_style(card_style);
}

Element domain_stress(const Json& result) {
    std::vector<Element> cards;
    for (const auto& [profile, value] : entries(member(result, "stress_profiles"))) {
        const auto domains = entries(member(*value, "latest"));
        // A profile without latest domain values is skipped rather than shown as an empty card.
        if (domains.empty()) continue;
        cards.push_back(stress_card(profile, domains));
    }
    if (cards.empty()) return note_text("No stress data available.", 12);
    return row(std::move(cards)).with_spacing(12);
}

}  // namespace

float stress_chart_height(std::size_t bars) {
    // For example, 2 bars give 26 * 2 + 16 = 68, which is raised to the minimum of 100.
    return std::max(26.0f * static_cast<float>(bars) + 16.0f, 100.0f);
}

Element view_dashboard(const App& app) {
    // A reference into the app state; the result is read in place for the whole page.
    const std::optional<Json>& result = app.analysis.analysis_result;
    if (!result) {
        // Before any result, only the title and a note are shown.
        return column({title_text("Dashboard", 20), vertical_gap(40),
                       note_text("Run an analysis to see dashboard metrics.", 14)})
            .with_spacing(0);
    }
    return column({title_text("Dashboard", 20), vertical_gap(16), stat_cards(*result),
                   vertical_gap(20), title_text("Scenario Matrix", 16), vertical_gap(8),
                   scenario_matrix(*result), vertical_gap(20), title_text("Domain Stress", 16),
                   vertical_gap(8), domain_stress(*result)})
        .with_spacing(4);
}

}  // namespace talvora
