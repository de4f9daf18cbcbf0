// Time to rebuild the window's tree and bring the live widgets in line with it: the Dashboard
// of a large analysis answer (200 scenarios, 12 stress profiles of 10 domains), and one
// keystroke in the Settings editor holding a 256 KiB section.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <cstdlib>
#include <string>

#include "app/update.h"
#include "gui/qt/renderer.h"
#include "shell/main_window.h"
#include "views/view.h"

namespace {

using namespace talvora;

// Builds an answer of 200 scenarios, keyed scenario_1000 to scenario_1199, and 12 profiles of 10
// domain values each. For i = 0 the scenario is triggered (0 % 4 == 0) with severity high (0 % 3
// == 0); for i = 1 it is not triggered and is medium.
Json large_result() {
    Json scenarios = Json::object();
    for (int i = 0; i < 200; ++i) {
        scenarios["scenario_" + std::to_string(1000 + i)] = {
            {"triggered", i % 4 == 0},
            {"severity", i % 3 == 0 ? "high" : "medium"},
            {"stressed_domains", {"rates", "credit", "liquidity"}}};
    }
    Json profiles = Json::object();
    for (int p = 0; p < 12; ++p) {
        Json latest = Json::object();
        // Values run from 0/120 up to 119/120, so all stay below 1; for example, p = 2 and d = 5
        // gives 25 / 120 ≈ 0.208.
        for (int d = 0; d < 10; ++d) latest["domain_" + std::to_string(d)] = (p * 10 + d) / 120.0;
        profiles["profile_" + std::to_string(p)] = {{"latest", latest}};
    }
    return Json{{"summary",
                 {{"violation_count", 7u},
                  {"crisis_count", 2u},
                  {"entropy_regime", "transitional"},
                  {"hurst_classification", "persistent"}}},
                {"scenario_matrix", {{"scenarios", scenarios}}},
                {"stress_profiles", profiles}};
}

// A configuration whose `domains` section prints to at least 256 KiB.
Json large_config() {
    Json domains = Json::object();
    // The section is printed again only after each batch of 64 entries, so the loop stops at the
    // first multiple of 64 whose printed form reaches 256 KiB.
    for (int i = 0; pretty_json(domains).size() < 256 * 1024; i += 64) {
        for (int j = i; j < i + 64; ++j) {
            domains["domain_" + std::to_string(j)] = {{"features", {"turnover", "volume_share"}},
                                                      {"weights", {0.6, 0.4}}};
        }
    }
    return Json{{"domains", domains}};
}

// Each benchmark builds its own state from this, so none of them shares a context with another.
App bench_app() {
    App app;
    app.context = std::make_shared<AppContext>("/nonexistent/config", "http://127.0.0.1:9");
    return app;
}

void BM_DashboardView(benchmark::State& state) {
    App app = bench_app();
    app.analysis.analysis_result = large_result();
    // Times only building the element tree; DoNotOptimize keeps the unused tree from being
    // dropped.
    for (auto _ : state) {
        Element tree = view(app);
        benchmark::DoNotOptimize(tree);
    }
}

void BM_DashboardViewAndReconcile(benchmark::State& state) {
    App app = bench_app();
    app.analysis.analysis_result = large_result();
    QWidget host;
    host.resize(1440, 900);
    Renderer renderer(&host, [](Message) {});
    // The first render and the event pass happen before timing, so the loop measures bringing
    // existing, laid-out widgets in line with an unchanged tree rather than creating them.
    // Messages from the widgets are discarded.
    renderer.render(view(app));
    host.show();
    QApplication::processEvents();
    for (auto _ : state) renderer.render(view(app));
}

// One key pressed in the editor, until the window has handled the message and rebuilt. Keys
// alternate between adding and removing a character, so the document keeps its size.
void BM_SettingsKeystroke(benchmark::State& state) {
    MainWindow window(bench_app());
    window.resize(1440, 900);
    window.show();
    window.dispatch(Message::Navigate{Page::Settings});
    window.dispatch(Message::ConfigLoaded{large_config()});
    window.dispatch(Message::SelectConfigSection{ConfigSection::Domains});
    // Lets the window apply the three dispatched messages before the editor is looked up.
    QApplication::processEvents();
    auto* editor = window.findChild<QPlainTextEdit*>();
    // A missing editor or a document shorter than 256 KiB means the section never reached the
    // editor, so timing it would measure the wrong thing.
    if (editor == nullptr || window.app().config_text.size() < 256 * 1024) {
        state.SkipWithError("the editor did not take the document");
        return;
    }
    editor->setFocus();
    // With the cursor at the end, each x is appended and the following Backspace deletes that same
    // x.
    editor->moveCursor(QTextCursor::End);
    bool add = true;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, add ? Qt::Key_X : Qt::Key_Backspace, Qt::NoModifier,
                        add ? QStringLiteral("x") : QString());
        QApplication::sendEvent(editor, &press);
        // Processing events inside the loop puts the window's handling and rebuild into the time,
        // not just the key's delivery.
        QApplication::processEvents();
        add = !add;
    }
    // Reports the document's size at the end of the run.
    state.counters["bytes"] = static_cast<double>(window.app().config_text.size());
}

BENCHMARK(BM_DashboardView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DashboardViewAndReconcile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Choosing the platform must happen before QApplication is built; a platform the caller
    // already set is kept.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QApplication removes the arguments it recognises from argc and argv, and
    // benchmark::Initialize then parses what is left.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
