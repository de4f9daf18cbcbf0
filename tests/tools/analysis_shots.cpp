// Saves pictures of the Analysis page in each of its states at the default and the smallest
// window size, for looking at the layout by eye. Not a test: it checks nothing.
//
//   analysis_shots OUTPUT_FOLDER
//
// Each state gives one picture per screenful of the page, top to bottom.

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <cstdio>
#include <functional>

#include "api/projected_outcome.h"
#include "app/event_catalog.h"
#include "demo_service.h"
#include "gui/qt/widget_scroll.h"
#include "shell/main_window.h"
#include "shell/palette.h"
#include "views/theme.h"

namespace {

using namespace talvora;

// Every state starts here: the Analysis page with the built-in event catalog and neither a result
// nor a projection.
App base_app() {
    App app;
    app.context = std::make_shared<AppContext>("/nonexistent/config", "http://127.0.0.1:9");
    app.page = Page::Analysis;
    app.scenario.event_catalog = builtin_event_catalog();
    return app;
}

App with_result(ResultTab tab) {
    App app = base_app();
    app.analysis.csv_path = "/home/analyst/data/crypto_prices_2024.csv";
    // Through its text, as the client receives it: counts read back as unsigned integers.
    app.analysis.analysis_result = *parse_json_text(testing::demo_analysis_result().dump());
    app.analysis.result_tab = tab;
    return app;
}

App with_projection() {
    App app = with_result(ResultTab::Overview);
    const auto& catalog = app.scenario.event_catalog;
    app.scenario.scenario_name = "Q3 contagion";
    // The indices need a catalog of at least 29 events.
    app.scenario.scenario_events = {{catalog[5].id, catalog[5].name, 0.8, 0.6, 3},
                                    {catalog[28].id, catalog[28].name, 0.5, 0.35, 1},
                                    {catalog[14].id, catalog[14].name, 0.3, 0.9, 1}};
    // The request is built from the same events, so the projection shown matches the scenario;
    // only severity and probability are sent.
    Json request = {{"name", app.scenario.scenario_name}, {"events", Json::array()}};
    for (const ScenarioEvent& e : app.scenario.scenario_events) {
        request["events"].push_back({{"severity", e.severity}, {"probability", e.probability}});
    }
    app.scenario.projection =
        *read_projected_outcome(*parse_json_text(testing::demo_projection(request).dump()));
    return app;
}

// A fixed five rounds of event processing let layout and queued updates settle before a grab.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The tallest ScrollWidget is taken as the page's own; with none, shoot takes a single picture.
ScrollWidget* page_scroll_area(QWidget& window) {
    ScrollWidget* largest = nullptr;
    for (ScrollWidget* s : window.findChildren<ScrollWidget*>()) {
        if (largest == nullptr || s->height() > largest->height()) largest = s;
    }
    return largest;
}

void shoot(const QString& folder, const QString& name, const App& app, QSize size) {
    // A fresh window for each state and size, so nothing carries over from one picture set to the
    // next.
    MainWindow window(app);
    window.resize(size);
    window.show();
    settle();
    ScrollWidget* scroll = page_scroll_area(window);
    int shot = 0;
    int position = 0;
    while (true) {
        // setValue clamps to the bar's range. With a maximum of 1200 and a page step of 500, the
        // positions are 0, 500, 1000 and 1500, held at 1200. That gives four pictures, the last
        // overlapping the third.
        if (scroll != nullptr) scroll->verticalScrollBar()->setValue(position);
        settle();
        // For instance before_run_1440x900_0.png in the output folder, numbered afresh for each
        // state and size.
        const QString file = QStringLiteral("%1/%2_%3x%4_%5.png")
                                 .arg(folder, name)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(shot++);
        window.grab().save(file);
        std::printf("%s\n", file.toUtf8().constData());
        if (scroll == nullptr) break;
        QScrollBar* bar = scroll->verticalScrollBar();
        // Stops when the page already shows its bottom, which includes a page that does not scroll
        // at all.
        if (bar->value() >= bar->maximum()) break;
        position = bar->value() + bar->pageStep();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: analysis_shots OUTPUT_FOLDER\n");
        return 2;
    }
    // Runs offscreen unless the environment already picks a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The look comes from the theme of a default App and is applied once, before any window is
    // made.
    apply_client_look(theme(App{}));

    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);

    std::vector<std::pair<QString, std::function<App()>>> states = {
        {"before_run", base_app},
        {"running",
         [] {
             App app = base_app();
             app.analysis.csv_path = "/home/analyst/data/crypto_prices_2024.csv";
             app.analysis.analysis_running = true;
             return app;
         }},
        {"error_after_result",
         [] {
             App app = with_result(ResultTab::Overview);
             app.analysis.analysis_error = "Analysis failed: HTTP 500: internal error";
             return app;
         }},
        {"projection", with_projection},
        {"projection_error_search",
         [] {
             App app = with_projection();
             app.scenario.projection_error = "Projection failed: HTTP 500: internal error";
             app.scenario.event_search = "ex";
             return app;
         }},
        {"projection_running",
         [] {
             App app = with_projection();
             app.scenario.projection_running = true;
             return app;
         }},
    };
    // One more state per result tab, named from its label in lower case with spaces turned to
    // underscores: a label "Two Words" gives tab_two_words.
    for (ResultTab tab : ALL_RESULT_TABS) {
        QString name = QStringLiteral("tab_") +
                       QString::fromUtf8(result_tab_label(tab).data(),
                                         static_cast<int>(result_tab_label(tab).size()))
                           .toLower()
                           .replace(' ', '_');
        states.emplace_back(name, [tab] { return with_result(tab); });
    }
    // Every state at the default size first, then every state at the smallest.
    for (QSize size : {QSize(1440, 900), QSize(1024, 720)}) {
        for (const auto& [name, make] : states) shoot(folder, name, make(), size);
    }
    return 0;
}
