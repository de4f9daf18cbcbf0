#pragma once

#include <string>
#include <vector>

#include "gui/canvas_program.h"
#include "widgets/chart/chart_data.h"

namespace talvora {

// Translucent fills between each series and a baseline (the value 0, or the plot's bottom edge
// when the scale starts above 0), each with its line on top, over the line chart's grid.
class AreaChart final : public CanvasProgram {
  public:
    AreaChart(std::vector<AreaSeries> series_list, std::vector<std::string> label_list);

    void draw(Frame& frame) const override;
    bool same_as(const CanvasProgram& other) const override;

    std::vector<AreaSeries> series;
    std::vector<std::string> labels;
};

}  // namespace talvora
