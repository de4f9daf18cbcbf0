/*
 * Draws a projected outcome: a risk gauge beside a bar chart of peak stress per domain, an area
 * chart of each domain's stress trajectory, and the narrative text in a card. Both charts take
 * their data straight from the outcome's maps, so domains appear in the maps' key order, and a
 * chart with nothing to draw collapses to a zero-height gap.
 */
#include <algorithm>
#include <memory>
#include <string>

#include "views/analysis/scenario_section.h"
#include "views/parts.h"
#include "views/styles.h"
#include "widgets/chart/area_chart.h"
#include "widgets/chart/bar_chart.h"
#include "widgets/chart/risk_gauge.h"

namespace talvora {

namespace {

// One bar per domain in map key order, each coloured by stress_color of its value.
Element peak_stress_chart(const std::map<std::string, double>& peak_stress) {
    if (peak_stress.empty()) return vertical_gap(0);
    std::vector<BarItem> bars;
    bars.reserve(peak_stress.size());
    for (const auto& [domain, stress] : peak_stress) {
        bars.push_back(BarItem{domain, stress, stress_color(stress)});
    }
    // 26 px per bar plus 16, but never under 80: two bars give 68, raised to 80; five bars give
    // 146.
    const float height = std::max(26.0f * static_cast<float>(bars.size()) + 16.0f, 80.0f);
    return canvas(std::make_shared<BarChart>(std::move(bars)), Length::fill(),
                  Length::fixed(height));
}

// Each domain's series takes the next colour of STRESS_PALETTE by its position, so a seventh
// domain reuses the first colour (6 % 6 = 0).
Element trajectory_chart(const std::map<std::string, std::vector<TrajectoryPoint>>& trajectories) {
    std::vector<AreaSeries> series;
    series.reserve(trajectories.size());
    std::size_t longest = 0;
    for (const auto& [domain, points] : trajectories) {
        std::vector<double> stresses;
        stresses.reserve(points.size());
        for (const TrajectoryPoint& point : points) stresses.push_back(point.stress);
        longest = std::max(longest, points.size());
        series.push_back(AreaSeries{domain, std::move(stresses),
                                    STRESS_PALETTE[series.size() % STRESS_PALETTE.size()]});
    }
    // The chart is drawn only if at least one trajectory has two or more points.
    if (series.empty() || longest < 2) return vertical_gap(0);
    std::vector<std::string> labels;
    labels.reserve(longest);
    // One label per step of the longest trajectory: a longest length of 3 gives D0, D1 and D2.
    for (std::size_t i = 0; i < longest; ++i) labels.push_back(std::to_string(i).insert(0, 1, 'D'));
    return canvas(std::make_shared<AreaChart>(std::move(series), std::move(labels)), Length::fill(),
                  Length::fixed(200));
}

}  // namespace

Element projection_results(const ProjectedOutcome& outcome) {
    // The risk score is clamped before the gauge sees it: 130 becomes 100 and -5 becomes 0.
    Element gauge = canvas(std::make_shared<RiskGauge>(outcome.regime_classification,
                                                       std::clamp(outcome.risk_score, 0.0, 100.0)),
                           Length::fixed(160), Length::fixed(160));
    Element peak =
        column({note_text("Peak Stress by Domain", 12), peak_stress_chart(outcome.peak_stress)})
            .with_spacing(0)
            .with_width(Length::fill());
    Element gauge_row = row({std::move(gauge), horizontal_gap(16), std::move(peak)})
                            .with_spacing(0)
                            .with_align_y(AlignY::Center);
    Element narrative = card(text(outcome.narrative).with_size(13).with_color(COLOR_TEXT), 12);
    return column({vertical_gap(16), title_text("Projection Results", 14), vertical_gap(8),
                   std::move(gauge_row), vertical_gap(12),
                   note_text("Domain Stress Trajectories", 12),
                   trajectory_chart(outcome.domain_trajectories), vertical_gap(12),
                   note_text("Narrative", 12), std::move(narrative)})
        .with_spacing(4);
}

}  // namespace talvora
