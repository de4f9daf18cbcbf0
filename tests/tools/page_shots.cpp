// Saves screenshots of the main window in a few states of the Dashboard and Settings pages.
// Usage: talvora_page_shots <output folder>

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../support/demo_service.h"
#include "app/boot.h"
#include "commands/default_config.h"
#include "shell/main_window.h"
#include "shell/palette.h"
#include "views/theme.h"

using namespace talvora;

namespace {

// Runs the event loop five times so that work posted while earlier events are handled, such as
// layout and repaint after a dispatch, is processed before the next step or the grab.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// One screenshot: name prefixes the file name, and set_up drives a freshly shown window into the
// state to capture.
struct Shot {
    const char* name;
    std::function<void(MainWindow&)> set_up;
};

// Navigates first and then loads the default configuration; the Settings shots below all start
// from this state.
void load_default(MainWindow& w) {
    w.dispatch(Message::Navigate{Page::Settings});
    w.dispatch(Message::ConfigLoaded{parse_json_text(DEFAULT_CONFIG)});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: talvora_page_shots <output folder>\n", stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    apply_client_look(theme(App{}));
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);

    // The lambdas capture demo by reference, which holds because demo and the shots both live
    // until main returns.
    const Json demo = *parse_json_text(talvora::testing::demo_analysis_result().dump());
    const std::vector<Shot> shots = {
        {"dashboard_empty", [](MainWindow&) {}},
        {"dashboard_demo", [&](MainWindow& w) { w.dispatch(Message::AnalysisFinished{demo}); }},
        {"dashboard_many",
         [&](MainWindow& w) {
             // More rows than the table shows, and more profiles than fit side by side.
             Json many = demo;
             // Adds 40 keys, scenario_100 to scenario_139; every third one (i = 0, 3, ..., 39) is
             // triggered, which makes 14 triggered rows.
             Json& scenarios = many["scenario_matrix"]["scenarios"];
             for (int i = 0; i < 40; ++i) {
                 scenarios["scenario_" + std::to_string(100 + i)] = {
                     {"triggered", i % 3 == 0},
                     {"severity", "medium"},
                     {"stressed_domains", {"rates", "credit"}}};
             }
             // Copies the "stressed" profile under three more names, giving more profiles than fit
             // side by side.
             for (const char* name : {"p3", "p4", "p5"})
                 many["stress_profiles"][name] = many["stress_profiles"]["stressed"];
             w.dispatch(Message::AnalysisFinished{many});
         }},
        {"settings_empty", [](MainWindow& w) { w.dispatch(Message::Navigate{Page::Settings}); }},
        {"settings_loaded",
         [](MainWindow& w) {
             load_default(w);
             w.dispatch(Message::SelectConfigSection{ConfigSection::Domains});
         }},
        {"settings_editing",
         [](MainWindow& w) {
             load_default(w);
             w.dispatch(Message::SelectConfigSection{ConfigSection::Thresholds});
             // Settles after selecting the section so the editor exists before findChild looks for
             // it; findChild returns the first QPlainTextEdit, and the shot relies on one being
             // present.
             settle();
             // Typed for real, so the editor shows its focus and cursor.
             auto* editor = w.findChild<QPlainTextEdit*>();
             editor->setFocus();
             editor->moveCursor(QTextCursor::End);
             editor->insertPlainText("\n");
         }},
        {"settings_error",
         [](MainWindow& w) {
             load_default(w);
             // The text leaves "medium" without a value, so it is not valid JSON, and SaveConfig
             // is sent while it is in the editor.
             w.dispatch(Message::ConfigTextChanged{"{\n  \"low\": 0.2,\n  \"medium\": \n}"});
             w.dispatch(Message::SaveConfig{});
         }},
        {"settings_empty_section",
         [](MainWindow& w) {
             load_default(w);
             // Replaces the loaded configuration with one whose domains object is empty.
             w.dispatch(Message::ConfigLoaded{Json{{"domains", Json::object()}}});
         }},
    };
    // Every shot is taken at both sizes, each in a new window with a fresh App, so no state
    // carries from one shot to the next; the files are named like dashboard_demo_1440x900.png.
    for (const QSize size : {QSize(1440, 900), QSize(1024, 720)}) {
        for (const Shot& shot : shots) {
            App app;
            app.context = std::make_shared<AppContext>("/nonexistent/config", "http://127.0.0.1:9");
            MainWindow window(std::move(app));
            window.resize(size);
            window.show();
            settle();
            shot.set_up(window);
            settle();
            const QString file = QStringLiteral("%1/%2_%3x%4.png")
                                     .arg(out, QString::fromUtf8(shot.name))
                                     .arg(size.width())
                                     .arg(size.height());
            // The first failed write ends the run with exit code 1, and the shots already saved
            // are kept.
            if (!window.grab().save(file)) {
                std::fprintf(stderr, "cannot write %s\n", file.toLocal8Bit().constData());
                return 1;
            }
        }
    }
    return 0;
}
