/*
 * Draws LineChart as the shared backdrop from plot.h (value grid and x labels), then the markers,
 * then each series on top, so the lines cover the markers where they cross. same_as compares
 * series, labels and markers, with numbers compared bit for bit.
 */
#include "widgets/chart/line_chart.h"

#include <utility>

#include "gui/frame.h"
#include "widgets/chart/plot.h"

namespace talvora {

LineChart::LineChart(std::vector<LineSeries> series_list, std::vector<std::string> label_list,
                     std::vector<ChartMarker> marker_list)
    : series(std::move(series_list)),
      labels(std::move(label_list)),
      markers(std::move(marker_list)) {}

void LineChart::draw(Frame& frame) const {
    const PlotArea plot = draw_plot_backdrop(frame, series, labels);

    const std::size_t label_count = labels.size();
    const float top = CHART_PADDING.top;
    // Each marker runs from the plot area's top edge to its bottom edge.
    const float bottom = plot.height - CHART_PADDING.bottom;
    for (const ChartMarker& marker : markers) {
        // Markers sit at label slots, not at value indices: index 3 of 7 labels lands at 3/6, half
        // the plot width. With fewer than two labels, every marker is centred.
        const float fm = label_count < 2 ? 0.5f
                                         : static_cast<float>(marker.index) /
                                               static_cast<float>(label_count - 1);
        const float x = fm * plot.plot_width + CHART_PADDING.left;
        frame.stroke(Path().move_to({x, top}).line_to({x, bottom}), marker.color,
                     StrokeStyle::dashed(1.5f, 6.0f, 3.0f));
    }

    for (const LineSeries& s : series) {
        // A single point makes no line, and x_of needs n >= 2.
        if (s.values.size() < 2) continue;
        frame.stroke(series_line(plot, s.values), s.color,
                     s.dashed ? StrokeStyle::dashed(SERIES_LINE_WIDTH, 5.0f, 3.0f)
                              : StrokeStyle::solid(SERIES_LINE_WIDTH));
    }
}

bool LineChart::same_as(const CanvasProgram& other) const {
    const auto* chart = dynamic_cast<const LineChart*>(&other);
    return chart != nullptr && series == chart->series && labels == chart->labels &&
           markers == chart->markers;
}

}  // namespace talvora
