#pragma once

#include <string>

#include "gui/canvas_program.h"
#include "gui/color.h"

namespace talvora {

// The colour of a risk score: green up to 33, amber up to 66, red above (and for NaN).
Rgba risk_band_color(double value);

// A score of nominally 0 to 100 as a ring: a grey track, an arc clockwise from the top in the
// band colour, the score in the middle with a caption, and a label under the ring.
class RiskGauge final : public CanvasProgram {
  public:
    RiskGauge(std::string label_text, double score);

    void draw(Frame& frame) const override;
    bool same_as(const CanvasProgram& other) const override;

    std::string label;
    double value;
};

}  // namespace talvora
