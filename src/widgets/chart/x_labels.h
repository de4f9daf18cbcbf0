#pragma once

#include <string>
#include <vector>

#include "gui/frame.h"
#include "widgets/chart/chart_data.h"

namespace talvora {

// Paints the x-axis labels of a line or area chart under its plot area, spread over the plot
// width by their own count; long lists are thinned to about six, the last always shown.
void draw_x_labels(Frame& frame, float width, float height, const ChartPadding& padding,
                   const std::vector<std::string>& labels);

}  // namespace talvora
