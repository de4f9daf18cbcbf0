// Time to rebuild the window's element tree and reconcile it with the live widgets on the
// Analysis page holding a large answer (10,000-point entropy, change-point and Hurst series,
// 25 violation bars) with a projection shown: once per slider step, and once per keystroke in
// the event search over a 10,000-event catalogue.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "app/event_catalog.h"
#include "app/update.h"
#include "gui/qt/renderer.h"
#include "views/analysis/event_filter.h"
#include "views/analysis/scenario_section.h"
#include "views/view.h"

namespace {

using namespace talvora;

std::string cat(std::initializer_list<std::string_view> pieces) {
    std::string out;
    for (std::string_view piece : pieces) out.append(piece);
    return out;
}

Json dated_series(const char* key, int count) {
    Json series = Json::array();
    for (int i = 0; i < count; ++i) {
        const std::string date =
            "2024-" + std::to_string(1 + (i / 28) % 12) + "-" + std::to_string(1 + i % 28);
        series.push_back({{"date", date}, {key, 0.5 + 0.001 * (i % 97)}});
    }
    return series;
}

Json large_result() {
    constexpr int points = 10000;
    Json violation_mass = Json::object();
    for (int i = 0; i < 25; ++i) violation_mass[cat({"domain_", std::to_string(i)})] = 0.01 * i;
    return Json{
        {"summary", {{"total_dates", 10000u}, {"entropy_regime", "transitional"}}},
        {"evi_analysis", {{"run", {{"violation_mass", violation_mass}}}}},
        {"entropy",
         {{"normalized", 0.73},
          {"regime", "chaotic"},
          {"series", dated_series("entropy", points)}}},
        {"changepoints",
         {{"cusum", dated_series("statistic", points)},
          {"ewma", dated_series("statistic", points)},
          {"consensus", Json::array({1, 2, 3, 4, 5})}}},
        {"hurst", {{"hurst", 0.62}, {"rolling", dated_series("hurst", points)}}},
    };
}

ProjectedOutcome projection() {
    ProjectedOutcome p;
    p.risk_score = 64;
    p.regime_classification = "stressed";
    p.narrative = "Stress peaks early and fades.";
    for (const char* domain : {"credit", "equity", "liquidity", "rates", "fx", "commodities"}) {
        p.peak_stress[domain] = 0.5;
        for (int day = 0; day < 90; ++day) {
            p.domain_trajectories[domain].push_back({static_cast<double>(day), 0.01 * day});
        }
    }
    return p;
}

App analysis_app(ResultTab tab) {
    App app;
    app.page = Page::Analysis;
    app.analysis.analysis_result = large_result();
    app.analysis.result_tab = tab;
    app.scenario.event_catalog = builtin_event_catalog();
    for (int i = 0; i < 3; ++i) {
        const CatalogEvent& e = app.scenario.event_catalog[static_cast<std::size_t>(i)];
        app.scenario.scenario_events.push_back({e.id, e.name, 0.5, 0.5, e.default_timing_days});
    }
    app.scenario.projection = projection();
    return app;
}

// The window's content with the widgets already built for the app, as after the first frame.
struct Window {
    explicit Window(const App& app) : renderer(&host, [](Message) {}) {
        host.resize(1440, 900);
        host.show();
        renderer.render(view(app));
        QApplication::processEvents();
    }
    QWidget host;
    Renderer renderer;
};

void rebuild(App& app, Window& window, Message message) {
    update(app, std::move(message));
    Element tree = view(app);
    window.renderer.render(tree);
    benchmark::DoNotOptimize(tree);
}

void BM_SliderStep(benchmark::State& state) {
    App app = analysis_app(static_cast<ResultTab>(state.range(0)));
    Window window(app);
    int step = 0;
    for (auto _ : state) {
        const double value = 0.01 * static_cast<double>(step++ % 100);
        rebuild(app, window, Message::SetEventSeverity{0, value});
    }
    state.SetLabel(std::string(result_tab_label(app.analysis.result_tab)));
}

std::vector<CatalogEvent> large_catalog() {
    const std::vector<CatalogEvent> builtin = builtin_event_catalog();
    std::vector<CatalogEvent> out;
    for (int i = 0; i < 10000; ++i) {
        CatalogEvent e = builtin[static_cast<std::size_t>(i) % builtin.size()];
        e.id = cat({e.id, "_", std::to_string(i)});
        e.name = cat({e.name, " #", std::to_string(i)});
        out.push_back(std::move(e));
    }
    return out;
}

// Each keystroke alternates between two texts, so every rebuild lists something new.
void keystrokes(benchmark::State& state, const char* first, const char* second) {
    App app = analysis_app(ResultTab::ChangePoints);
    app.scenario.event_catalog = large_catalog();
    Window window(app);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        rebuild(app, window, Message::EventSearchChanged{flip ? first : second});
    }
}

void BM_SearchKeystroke_ManyMatches(benchmark::State& state) {
    keystrokes(state, "liq", "liqu");
}

// A text matched by no entry: the whole catalogue is scanned.
void BM_SearchKeystroke_NoMatch(benchmark::State& state) {
    keystrokes(state, "zzq", "zzqx");
}

// A text matched by entries far down the catalogue only.
void BM_SearchKeystroke_LateMatches(benchmark::State& state) {
    keystrokes(state, "#9990", "#9995");
}

// The share of the element tree alone: building it without reconciling the widgets.
void BM_ViewOnly(benchmark::State& state) {
    const App app = analysis_app(static_cast<ResultTab>(state.range(0)));
    for (auto _ : state) {
        Element tree = view(app);
        benchmark::DoNotOptimize(tree);
    }
    state.SetLabel(std::string(result_tab_label(app.analysis.result_tab)));
}

// The share of the search alone, for a text no entry matches.
void BM_FilterOnly_NoMatch(benchmark::State& state) {
    const std::vector<CatalogEvent> catalog = large_catalog();
    for (auto _ : state) {
        auto listed = matching_events(catalog, "zzq", EVENT_LIST_LIMIT);
        benchmark::DoNotOptimize(listed);
    }
}

BENCHMARK(BM_ViewOnly)
    ->Arg(static_cast<int>(ResultTab::Entropy))
    ->Arg(static_cast<int>(ResultTab::ChangePoints))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterOnly_NoMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SliderStep)
    ->Arg(static_cast<int>(ResultTab::Overview))
    ->Arg(static_cast<int>(ResultTab::Violations))
    ->Arg(static_cast<int>(ResultTab::Entropy))
    ->Arg(static_cast<int>(ResultTab::ChangePoints))
    ->Arg(static_cast<int>(ResultTab::Hurst))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystroke_ManyMatches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystroke_NoMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystroke_LateMatches)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
