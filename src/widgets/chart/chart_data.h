#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/color.h"

namespace talvora {

// Equality here compares numbers bit for bit, so data holding NaN still equals its copy and a
// rebuilt chart with unchanged data keeps its cached picture.
bool same_number(double a, double b);
bool same_numbers(const std::vector<double>& a, const std::vector<double>& b);

struct LineSeries {
    std::string name;  // not drawn: the charts have no legend
    std::vector<double> values;
    Rgba color;
    bool dashed = false;
    bool operator==(const LineSeries& other) const;
};

struct AreaSeries {
    std::string name;  // not drawn
    std::vector<double> values;
    Rgba color;  // of the line; the fill takes it at alpha 0.25
    bool operator==(const AreaSeries& other) const;
};

// A vertical marker line at an x-axis label slot; the index is not clamped.
struct ChartMarker {
    std::string label;  // not drawn
    std::uint64_t index = 0;
    Rgba color;
    bool operator==(const ChartMarker&) const = default;
};

struct BarItem {
    std::string label;
    double value = 0.0;
    Rgba color;
    bool operator==(const BarItem& other) const;
};

// Margins between a line or area chart's edges and its plot area. Fixed, not a setting.
struct ChartPadding {
    float top = 12.0f;
    float right = 12.0f;
    float bottom = 28.0f;
    float left = 48.0f;
    bool operator==(const ChartPadding&) const = default;
};

inline constexpr ChartPadding CHART_PADDING{};

}  // namespace talvora
