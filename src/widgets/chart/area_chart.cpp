#include "widgets/chart/area_chart.h"

#include <algorithm>
#include <utility>

#include "gui/frame.h"
#include "widgets/chart/plot.h"

namespace talvora {

AreaChart::AreaChart(std::vector<AreaSeries> series_list, std::vector<std::string> label_list)
    : series(std::move(series_list)), labels(std::move(label_list)) {}

void AreaChart::draw(Frame& frame) const {
    const PlotArea plot = draw_plot_backdrop(frame, series, labels);

    const float baseline = plot.y_of(std::max(plot.scale.bottom, 0.0));
    for (const AreaSeries& s : series) {
        const std::size_t n = s.values.size();
        if (n < 2) continue;
        Path fill;
        fill.move_to({plot.x_of(0, n), baseline});
        for (std::size_t i = 0; i < n; ++i) {
            fill.line_to({plot.x_of(i, n), plot.y_of(s.values[i])});
        }
        fill.line_to({plot.x_of(n - 1, n), baseline}).close();
        // The line covers the fill's sloped top edge and the other edges are straight, so
        // smoothing the fill would cost much and show little.
        frame.fill(std::move(fill), s.color.with_alpha(0.25f), FillEdges::Hard);
        frame.stroke(series_line(plot, s.values), s.color, StrokeStyle::solid(SERIES_LINE_WIDTH));
    }
}

bool AreaChart::same_as(const CanvasProgram& other) const {
    const auto* chart = dynamic_cast<const AreaChart*>(&other);
    return chart != nullptr && series == chart->series && labels == chart->labels;
}

}  // namespace talvora
