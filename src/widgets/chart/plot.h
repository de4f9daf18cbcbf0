#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "gui/frame.h"
#include "widgets/chart/chart_data.h"
#include "widgets/chart/x_labels.h"

namespace talvora {

// The value scale of a line or area chart: bottom is drawn on the plot's bottom edge and
// bottom + span on its top edge.
struct ValueScale {
    double bottom = 0.0;
    double span = 1.0;
};

// Collects the smallest and largest value over every series (not-a-number passed over).
class ValueRange {
  public:
    void add(const std::vector<double>& values);
    // 10 % of the range beyond each end; a range with no extent becomes 0..1.
    ValueScale scale() const;

  private:
    bool any_ = false;
    double min_ = 0.0;
    double max_ = 0.0;
};

// Maps data onto the plot area of a line or area chart of a given widget size.
struct PlotArea {
    PlotArea(float widget_width, float widget_height, ValueScale value_scale);

    float width;   // widget
    float height;  // widget
    float plot_width;
    float plot_height;
    ValueScale scale;

    float y_of(double value) const;
    // Index i of n >= 2 values: the first on the plot's left edge, the last on its right edge.
    float x_of(std::size_t i, std::size_t n) const;
};

// The five horizontal grid lines, each followed by its value, bottom first.
void draw_value_grid(Frame& frame, const PlotArea& plot);

// The open line through every value of a series of at least two values.
Path series_line(const PlotArea& plot, const std::vector<double>& values);

inline constexpr float SERIES_LINE_WIDTH = 1.5f;

// What line and area charts paint first: the value scale over every series' values, the grid
// and the x-axis labels. Returns the plot area the series are then mapped onto.
template <typename Series>
PlotArea draw_plot_backdrop(Frame& frame, const std::vector<Series>& series,
                            const std::vector<std::string>& labels) {
    ValueRange range;
    for (const Series& s : series) range.add(s.values);
    const PlotArea plot(frame.width(), frame.height(), range.scale());
    draw_value_grid(frame, plot);
    draw_x_labels(frame, plot.width, plot.height, CHART_PADDING, labels);
    return plot;
}

}  // namespace talvora
