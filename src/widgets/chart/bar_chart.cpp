/*
 * Draws BarChart's rows straight onto the frame without the shared plot helpers. The largest
 * non-NaN value sets the scale, and each bar gets a 26-px row holding its label and its value as
 * text from fixed_decimals. same_as recognises an unchanged chart by comparing bars through
 * BarItem's bit-for-bit number equality.
 */
#include "widgets/chart/bar_chart.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "gui/frame.h"
#include "widgets/chart/chart_colors.h"
#include "widgets/chart/number_text.h"

namespace talvora {

BarChart::BarChart(std::vector<BarItem> bar_list) : bars(std::move(bar_list)) {}

void BarChart::draw(Frame& frame) const {
    if (bars.empty()) return;
    double largest = 0.0;
    for (const BarItem& bar : bars) {
        if (!std::isnan(bar.value)) largest = std::max(largest, bar.value);
    }
    // The 0.001 floor keeps all-zero or all-negative data from dividing by zero: values {0, 0}
    // give lengths of 0, drawn as 1-px bars.
    largest = std::max(largest, 0.001);

    // Bars start at x = 80, and 12 more px are held back at the right edge.
    const float room = frame.width() - 92.0f;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const BarItem& bar = bars[i];
        const float y = 8.0f + 26.0f * static_cast<float>(i);
        // Example: largest value 4, this value 2, frame width 292 gives room 200 and length 100,
        // so the bar runs from x 80 to 180 and its value text starts at x 184.
        const float length = static_cast<float>(bar.value / largest) * room;
        // std::max would keep a NaN length; every bar shows at least one pixel.
        const float drawn = length > 1.0f ? length : 1.0f;
        frame.fill(Path().rectangle({80.0f, y}, drawn, 20.0f), bar.color);
        frame.fill_text(TextItem{.content = bar.label,
                                 .position = {74.0f, y + 5.0f},
                                 .color = chart_colors::MUTED,
                                 .size = 11.0f,
                                 .line_height = 1.2f,
                                 .align_x = TextAlignX::Right,
                                 .align_y = TextAlignY::Top});
        frame.fill_text(TextItem{.content = fixed_decimals(bar.value, 2),
                                 .position = {84.0f + length, y + 5.0f},
                                 .color = chart_colors::TEXT,
                                 .size = 10.0f,
                                 .line_height = 1.2f,
                                 .align_x = TextAlignX::Left,
                                 .align_y = TextAlignY::Top});
    }
}

// Any other CanvasProgram type never counts as the same; otherwise equal bar lists mean an equal
// picture.
bool BarChart::same_as(const CanvasProgram& other) const {
    const auto* chart = dynamic_cast<const BarChart*>(&other);
    return chart != nullptr && bars == chart->bars;
}

}  // namespace talvora
