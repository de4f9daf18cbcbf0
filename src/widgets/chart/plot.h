#pragma once

#include <cstddef>
#include <vector>

#include "gui/frame.h"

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

}  // namespace talvora
