#pragma once

#include <vector>

#include "gui/canvas_program.h"
#include "widgets/chart/chart_data.h"

namespace talvora {

// Horizontal bars, one 26-px row per item top to bottom: the label right-aligned left of the
// bar, the bar from x = 80 scaled to the largest value, the value right of the bar's end.
class BarChart final : public CanvasProgram {
  public:
    explicit BarChart(std::vector<BarItem> bar_list);

    void draw(Frame& frame) const override;
    bool same_as(const CanvasProgram& other) const override;

    std::vector<BarItem> bars;
};

}  // namespace talvora
