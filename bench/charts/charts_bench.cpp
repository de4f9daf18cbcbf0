// Time to build (draw into a display list) and to paint (replay with QPainter into an image)
// a long line chart and a six-series area chart at 1200 x 300 px.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui/frame.h"
#include "gui/qt/painter.h"
#include "widgets/chart/charts.h"

namespace {

using namespace talvora;

// Times the chart widgets in two stages at a fixed 1200 x 300 px: build turns a chart into a frame
// with draw_program, and paint replays one frame into an image with paint_frame. Each chart is
// made once from synthetic sine data and kept in a function-local static, so chart construction
// stays out of every timing. A QGuiApplication must exist before any benchmark runs.
constexpr float WIDTH = 1200.0f;
constexpr float HEIGHT = 300.0f;

std::vector<double> wave(std::size_t n, double phase) {
    std::vector<double> values(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i);
        // A slow wave with a period of about 628 samples (2π / 0.01), plus a 0.3-amplitude ripple,
        // so values stay within about ±1.3.
        values[i] = std::sin(t * 0.01 + phase) + 0.3 * std::sin(t * 0.37 + phase * 2.0);
    }
    return values;
}

std::vector<std::string> labels(std::size_t n) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(std::to_string(i));
    return out;
}

const LineChart& line_chart() {
    static const LineChart chart({{"series", wave(10000, 0.0), {0.08f, 0.45f, 0.9f, 1.0f}, false}},
                                 labels(10000), {{"m", 5000, {1.0f, 0.27f, 0.23f, 1.0f}}});
    return chart;
}

const AreaChart& area_chart() {
    static const AreaChart chart = [] {
        std::vector<AreaSeries> series;
        for (int s = 0; s < 6; ++s) {
            // s / 6 runs from 0 to 5/6, moving the first two colour channels in opposite
            // directions so each of the six series differs; the phase s * 0.7 offsets their waves.
            const float hue = static_cast<float>(s) / 6.0f;
            series.push_back(
                {std::to_string(s), wave(1000, s * 0.7), {hue, 1.0f - hue, 0.5f, 1.0f}});
        }
        return AreaChart(std::move(series), labels(1000));
    }();
    return chart;
}

void build(benchmark::State& state, const CanvasProgram& chart) {
    for (auto _ : state) {
        auto frame = draw_program(chart, WIDTH, HEIGHT);
        benchmark::DoNotOptimize(frame);
    }
}

void paint(benchmark::State& state, const CanvasProgram& chart) {
    // The frame is built once, outside the loop, so only the replay is timed.
    const auto frame = draw_program(chart, WIDTH, HEIGHT);
    QImage image(static_cast<int>(WIDTH), static_cast<int>(HEIGHT),
                 QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Cleared on each pass so every paint starts from the same blank image; ending the painter
        // finishes the drawing before the bits are read.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paint_frame(painter, *frame);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_LineChart10000_Build(benchmark::State& s) {
    build(s, line_chart());
}
void BM_LineChart10000_Paint(benchmark::State& s) {
    paint(s, line_chart());
}
void BM_AreaChart6x1000_Build(benchmark::State& s) {
    build(s, area_chart());
}
void BM_AreaChart6x1000_Paint(benchmark::State& s) {
    paint(s, area_chart());
}

BENCHMARK(BM_LineChart10000_Build)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LineChart10000_Paint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AreaChart6x1000_Build)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AreaChart6x1000_Paint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Text needs a GUI application; no window is shown.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
