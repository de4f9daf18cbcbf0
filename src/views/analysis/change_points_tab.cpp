/*
 * Draws the changepoint tab: the CUSUM and EWMA statistics as two lines on one chart, labelled
 * with the CUSUM dates, with a marker for each consensus point. A series with fewer than two
 * values is left out, and when both are, a grey note replaces the chart.
 */
#include <algorithm>
#include <cstdint>
#include <memory>

#include "views/analysis/result_tab_content.h"
#include "views/parts.h"
#include "views/result_doc.h"
#include "views/styles.h"
#include "widgets/chart/line_chart.h"

namespace talvora {

Element change_points_tab(const Json& changepoints) {
    const Json& cusum = member(changepoints, "cusum");
    std::vector<double> cusum_values = numbers_of(cusum, "statistic");
    std::vector<double> ewma_values = numbers_of(member(changepoints, "ewma"), "statistic");

    std::vector<LineSeries> series;
    // A line needs at least two points, so a shorter series is dropped rather than drawn as a dot.
    if (cusum_values.size() >= 2) {
        series.push_back(LineSeries{"CUSUM", std::move(cusum_values), COLOR_PRIMARY, false});
    }
    if (ewma_values.size() >= 2) {
        series.push_back(LineSeries{"EWMA", std::move(ewma_values), COLOR_TEAL, false});
    }
    if (series.empty()) return note_text("No changepoint data available.", 12);

    // The labels always come from the CUSUM block, even when only the EWMA line is drawn.
    std::vector<std::string> labels = date_labels(cusum);
    // The consensus points are spread evenly by count over the labels; their contents are not
    // read.
    const std::uint64_t n = array_length(member(changepoints, "consensus"));
    // For example 100 labels and 4 consensus points give a stride of 25 and markers at 0, 25, 50
    // and 75; with more points than labels the stride floors at 1, and with no consensus points no
    // marker is made.
    const std::uint64_t stride =
        std::max<std::uint64_t>(labels.size() / std::max<std::uint64_t>(n, 1), 1);
    std::vector<ChartMarker> markers;
    markers.reserve(n);
    for (std::uint64_t i = 0; i < n; ++i) {
        markers.push_back(ChartMarker{"consensus", i * stride, COLOR_DANGER});
    }

    Element chart = canvas(
        std::make_shared<LineChart>(std::move(series), std::move(labels), std::move(markers)),
        Length::fill(), Length::fixed(300));
    return card(column({std::move(chart)}).with_padding(Padding::all(12)), 0);
}

}  // namespace talvora
