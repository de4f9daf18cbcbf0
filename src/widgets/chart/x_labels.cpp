/*
 * Places the x-axis labels under a line or area chart's plot, using only the widget size and
 * padding passed in.
 */
#include "widgets/chart/x_labels.h"

#include <algorithm>

#include "widgets/chart/chart_colors.h"

namespace talvora {

void draw_x_labels(Frame& frame, float width, float height, const ChartPadding& padding,
                   const std::vector<std::string>& labels) {
    const std::size_t n = labels.size();
    if (n == 0) return;
    // Example: 30 labels give step 5, so indices 0, 5, …, 25 show plus the last one, 29. With
    // fewer than 7 labels, all of them show.
    const std::size_t step = n < 7 ? 1 : n / 6;
    // A single label would leave zero slots; clamping to 1 puts it at the left edge.
    const float slots = static_cast<float>(std::max<std::size_t>(n - 1, 1));
    const float span = width - padding.left - padding.right;
    // Labels go 8 px below the plot's bottom edge, inside the bottom padding.
    const float y = height - padding.bottom + 8.0f;
    for (std::size_t i = 0; i < n; ++i) {
        if (i % step != 0 && i != n - 1) continue;
        const float x = padding.left + static_cast<float>(i) / slots * span;
        frame.fill_text(TextItem{.content = labels[i],
                                 .position = {x, y},
                                 .color = chart_colors::MUTED,
                                 .size = 10.0f,
                                 .line_height = 1.2f,
                                 .align_x = TextAlignX::Center,
                                 .align_y = TextAlignY::Top});
    }
}

}  // namespace talvora
