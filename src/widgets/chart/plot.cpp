/*
 * Maps chart values to pixels for line and area charts. ValueRange gathers the minimum and maximum
 * over every series, and scale turns them into a padded ValueScale. PlotArea uses that scale for
 * y_of, while x_of spreads indices evenly over the plot width. draw_value_grid and series_line
 * both draw through this same mapping.
 */
#include "widgets/chart/plot.h"

#include <cmath>

#include "widgets/chart/chart_colors.h"
#include "widgets/chart/chart_data.h"
#include "widgets/chart/number_text.h"

namespace talvora {

void ValueRange::add(const std::vector<double>& values) {
    for (const double v : values) {
        if (std::isnan(v)) continue;
        if (!any_) {
            min_ = max_ = v;
            any_ = true;
        } else {
            if (v < min_) min_ = v;
            if (v > max_) max_ = v;
        }
    }
}

ValueScale ValueRange::scale() const {
    double lo = 0.0;
    double hi = 1.0;
    // Only a range with positive extent is used; no values, or a flat range, fall back to 0..1.
    if (any_ && max_ > min_) {
        lo = min_;
        hi = max_;
    }
    // Example: min 10 and max 20 give pad 1, bottom 9 and span 12, so the grid reads 9, 12, 15, 18
    // and 21. A flat range gives bottom -0.1 and span 1.2.
    const double pad = (hi - lo) * 0.1;
    const double bottom = lo - pad;
    return ValueScale{bottom, (hi + pad) - bottom};
}

PlotArea::PlotArea(float widget_width, float widget_height, ValueScale value_scale)
    : width(widget_width),
      height(widget_height),
      plot_width(widget_width - CHART_PADDING.left - CHART_PADDING.right),
      plot_height(widget_height - CHART_PADDING.top - CHART_PADDING.bottom),
      scale(value_scale) {}

float PlotArea::y_of(double value) const {
    // Screen y grows downwards, hence 1 - f. With bottom 9 and span 12, the value 15 gives f 0.5,
    // which lands half the plot height below the top padding.
    const auto f = static_cast<float>((value - scale.bottom) / scale.span);
    return (1.0f - f) * plot_height + CHART_PADDING.top;
}

float PlotArea::x_of(std::size_t i, std::size_t n) const {
    // There are n - 1 slots, so n = 1 would divide by zero; this is why the charts skip series
    // shorter than two.
    return static_cast<float>(i) / static_cast<float>(n - 1) * plot_width + CHART_PADDING.left;
}

void draw_value_grid(Frame& frame, const PlotArea& plot) {
    const float left = CHART_PADDING.left;
    const float right = plot.width - CHART_PADDING.right;
    for (int k = 0; k <= 4; ++k) {
        const float f = 0.25f * static_cast<float>(k);
        // Each grid label is the value its line stands for, computed from the same f as its y.
        const double value = plot.scale.bottom + plot.scale.span * static_cast<double>(f);
        const float y = (1.0f - f) * plot.plot_height + CHART_PADDING.top;
        frame.stroke(Path().move_to({left, y}).line_to({right, y}), chart_colors::BORDER,
                     StrokeStyle::solid(0.5f));
        frame.fill_text(TextItem{.content = fixed_decimals(value, 2),
                                 .position = {left - 4.0f, y - 5.0f},
                                 .color = chart_colors::MUTED,
                                 .size = 10.0f,
                                 .line_height = 1.2f,
                                 .align_x = TextAlignX::Right,
                                 .align_y = TextAlignY::Top});
    }
}

Path series_line(const PlotArea& plot, const std::vector<double>& values) {
    Path path;
    const std::size_t n = values.size();
    // values[0] is read without a check, because callers pass at least two values.
    path.move_to({plot.x_of(0, n), plot.y_of(values[0])});
    for (std::size_t i = 1; i < n; ++i) path.line_to({plot.x_of(i, n), plot.y_of(values[i])});
    return path;
}

}  // namespace talvora
