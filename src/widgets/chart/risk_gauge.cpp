/*
 * Draws a risk score as a ring gauge and picks its band colour. draw lays down the full grey
 * track, then the coloured arc for the score, then three centred texts. risk_band_color sets both
 * the arc colour and the label colour. same_as treats gauges with the same label and a
 * bit-identical score as one picture.
 */
#include "widgets/chart/risk_gauge.h"

#include <algorithm>
#include <numbers>
#include <utility>

#include "gui/frame.h"
#include "widgets/chart/chart_colors.h"
#include "widgets/chart/chart_data.h"
#include "widgets/chart/number_text.h"

namespace talvora {

Rgba risk_band_color(double value) {
    // The bounds belong to the lower band: 33 is still green and 66 still amber. NaN fails both
    // tests and ends up red.
    if (value <= 33.0) return chart_colors::SUCCESS;
    if (value <= 66.0) return chart_colors::WARNING;
    return chart_colors::DANGER;
}

RiskGauge::RiskGauge(std::string label_text, double score)
    : label(std::move(label_text)), value(score) {}

void RiskGauge::draw(Frame& frame) const {
    constexpr float pi = std::numbers::pi_v<float>;
    const float w = frame.width();
    const float h = frame.height();
    const Point center{w / 2.0f, h / 2.0f};
    // The 12-px inset keeps the 8-px ring stroke inside the frame: a 200×150 frame gives radius 63
    // around (100, 75).
    const float radius = std::min(w, h) / 2.0f - 12.0f;
    const Rgba band = risk_band_color(value);
    const StrokeStyle ring = StrokeStyle::solid(8.0f);

    frame.stroke(Path().arc(center, radius, 0.0f, 2.0f * pi), chart_colors::BORDER, ring);

    // One full turn per 100 points, so a score of 25 sweeps a quarter turn. Starting at -π/2 puts
    // the arc's beginning at the top.
    const float sweep = static_cast<float>(value / 100.0) * pi * 2.0f;
    // Zero, negative and NaN scores fail this test and draw no arc, which leaves only the track.
    if (sweep > 0.0f) {
        const float start = -pi / 2.0f;
        frame.stroke(Path().arc(center, radius, start, start + sweep), band, ring);
    }

    // The score is printed as a whole number, 8 px above the centre; the caption sits 16 px below
    // the centre.
    frame.fill_text(TextItem{.content = fixed_decimals(value, 0),
                             .position = {w / 2.0f, h / 2.0f - 8.0f},
                             .color = chart_colors::TEXT,
                             .size = 28.0f,
                             .line_height = 1.2f,
                             .align_x = TextAlignX::Center,
                             .align_y = TextAlignY::Center});
    frame.fill_text(TextItem{.content = "Risk Score",
                             .position = {w / 2.0f, h / 2.0f + 16.0f},
                             .color = chart_colors::MUTED,
                             .size = 10.0f,
                             .line_height = 1.2f,
                             .align_x = TextAlignX::Center,
                             .align_y = TextAlignY::Center});
    // The label uses the band colour, with its top 4 px above the frame's bottom edge.
    frame.fill_text(TextItem{.content = label,
                             .position = {w / 2.0f, h - 4.0f},
                             .color = band,
                             .size = 11.0f,
                             .line_height = 1.2f,
                             .align_x = TextAlignX::Center,
                             .align_y = TextAlignY::Top});
}

bool RiskGauge::same_as(const CanvasProgram& other) const {
    const auto* gauge = dynamic_cast<const RiskGauge*>(&other);
    return gauge != nullptr && label == gauge->label && same_number(value, gauge->value);
}

}  // namespace talvora
