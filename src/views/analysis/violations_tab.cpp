/*
 * Builds the violations tab of an analysis result. It takes the first entry of the EVI analysis
 * object and turns its violation_mass members into labelled bars. Each bar is coloured by its
 * share of the largest mass, and the bars are sorted largest first. The chart goes into a card
 * whose height grows with the bar count.
 */
#include <algorithm>
#include <memory>

#include "views/analysis/result_tab_content.h"
#include "views/parts.h"
#include "views/result_doc.h"
#include "widgets/chart/bar_chart.h"

namespace talvora {

namespace {

// Teal for no violation mass, running linearly to the danger red for the largest.
Rgba violation_color(double value, double largest) {
    // t is the bar's share of the largest mass, clamped to 0..1. For example, 0.5 against a
    // largest of 2.0 gives t = 0.25, and a negative mass clamps to 0 and stays teal.
    const float t = std::clamp(static_cast<float>(value / largest), 0.0f, 1.0f);
    // At t = 1 red reaches 1 while green falls from 210/255 to 69/255 and blue to 58/255.
    return Rgba{t, 210.0f / 255.0f - t * 141.0f / 255.0f, 210.0f / 255.0f - t * 152.0f / 255.0f,
                1.0f};
}

}  // namespace

void sort_bars_desc(std::vector<BarItem>& bars) {
    // A stable sort keeps bars of equal value in the key byte order that entries produced.
    std::stable_sort(bars.begin(), bars.end(),
                     [](const BarItem& a, const BarItem& b) { return a.value > b.value; });
}

Element violations_tab(const Json& evi_analysis) {
    // Only the first profile's masses are shown; the others in evi_analysis are not read.
    const Json* first = first_entry(evi_analysis);
    const auto masses = first != nullptr ? entries(member(*first, "violation_mass"))
                                         : std::vector<std::pair<std::string_view, const Json*>>{};
    // Empty covers a missing first entry, a violation_mass that is not an object, and an empty
    // one.
    if (masses.empty()) return note_text("No violation data available.", 12);

    // Negative values and non-numbers never raise the scale; it never reaches 0.
    double largest = 0.0;
    for (const auto& [key, value] : masses) {
        if (const auto n = number_if_any(*value)) largest = std::max(largest, *n);
    }
    // The floor keeps violation_color from dividing by zero when every mass is zero, negative or
    // not a number.
    largest = std::max(largest, 0.001);

    std::vector<BarItem> bars;
    bars.reserve(masses.size());
    for (const auto& [key, value] : masses) {
        // A member that is not a number still gets a bar, of value 0.
        const double v = number_value(*value);
        bars.push_back(BarItem{std::string(key), v, violation_color(v, largest)});
    }
    sort_bars_desc(bars);
    // For example, 3 bars give 26 * 3 + 20 = 98, raised to the minimum of 120; 5 bars give 150.
    const float height = std::max(26.0f * static_cast<float>(bars.size()) + 20.0f, 120.0f);
    Element chart =
        canvas(std::make_shared<BarChart>(std::move(bars)), Length::fill(), Length::fixed(height));
    return card(std::move(chart), 12);
}

}  // namespace talvora
