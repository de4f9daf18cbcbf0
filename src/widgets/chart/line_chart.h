#pragma once

#include <string>
#include <vector>

#include "gui/canvas_program.h"
#include "widgets/chart/chart_data.h"

namespace talvora {

// Lines over a shared value scale with a five-line value grid, x-axis labels and optional
// dashed vertical markers.
class LineChart final : public CanvasProgram {
  public:
    LineChart(std::vector<LineSeries> series_list, std::vector<std::string> label_list,
              std::vector<ChartMarker> marker_list = {});

    void draw(Frame& frame) const override;
    bool same_as(const CanvasProgram& other) const override;

    std::vector<LineSeries> series;
    std::vector<std::string> labels;
    std::vector<ChartMarker> markers;
};

}  // namespace talvora
