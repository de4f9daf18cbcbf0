// Tabs through every control of the Analysis page (after a run, one event added), the
// Dashboard and the Settings page (configuration loaded) in the real main window, and prints
// for each focus stop how much focus indicator it shows: the pixels within 4 px of the
// control that change by at least 3:1 when it takes the focus, per pixel of its perimeter.
// Not a test: it checks nothing.
//
//   focus_rings [--size WIDTHxHEIGHT] [OUTPUT_FOLDER]
//
// The window is 1600 x 1000 unless a size is given. With a folder, it also saves the window at
// each stop, and the focused control at twice its size with some of the page around it.

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <cstdio>
#include <functional>
#include <set>

#include "../support/focus_indicator.h"
#include "app/event_catalog.h"
#include "commands/default_config.h"
#include "demo_service.h"
#include "shell/main_window.h"
#include "shell/palette.h"
#include "views/theme.h"

namespace {

using namespace talvora;

App analysed(Page page) {
    App app;
    app.context = std::make_shared<AppContext>("/nonexistent/config", "http://127.0.0.1:9");
    app.page = page;
    app.scenario.event_catalog = builtin_event_catalog();
    app.analysis.csv_path = "/home/analyst/data/crypto_prices_2024.csv";
    app.analysis.analysis_result = *parse_json_text(testing::demo_analysis_result().dump());
    return app;
}

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

QString name_of(QWidget* w) {
    QString name = w->accessibleName();
    if (name.isEmpty()) name = w->property("placeholderText").toString();
    if (name.isEmpty()) name = QString::fromUtf8(w->metaObject()->className());
    return name.replace('\n', ' ');
}

QString file_name(const QString& state, int stop, const QString& name) {
    QString plain = name.toLower();
    for (QChar& c : plain) {
        if (!c.isLetterOrNumber()) c = '_';
    }
    return QStringLiteral("%1_%2_%3.png").arg(state).arg(stop, 2, 10, QChar('0')).arg(plain);
}

void measure(const QString& state, const std::function<void(MainWindow&)>& set_up, App app,
             QSize size, const QString& folder) {
    MainWindow window(std::move(app));
    window.resize(size);
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window)) std::fputs("window not active\n", stderr);
    settle();
    set_up(window);
    settle();
    std::set<QWidget*> seen;
    for (int stop = 0; stop < 120; ++stop) {
        QWidget* from = QApplication::focusWidget();
        QTest::keyClick(from != nullptr ? from : &window, Qt::Key_Tab);
        settle();
        QWidget* w = QApplication::focusWidget();
        if (w == nullptr || w == &window || !seen.insert(w).second) break;
        const QRect box(w->mapTo(&window, QPoint(0, 0)), w->size());
        const QImage focused = window.grab().toImage();
        w->clearFocus();
        settle();
        const QImage unfocused = window.grab().toImage();
        w->setFocus(Qt::TabFocusReason);
        settle();
        const QString name = name_of(w);
        std::printf("%-10s %2d  %-28s %-14s %5.2f px\n", qPrintable(state), stop,
                    qPrintable(name.left(28)), w->metaObject()->className(),
                    testing::focus_indicator(unfocused, focused, box));
        if (!folder.isEmpty()) {
            focused.save(folder + "/window_" + file_name(state, stop, name));
            const QRect around = box.adjusted(-12, -12, 12, 12) & focused.rect();
            focused.copy(around)
                .scaled(around.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                .save(folder + '/' + file_name(state, stop, name));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    auto usage = [] {
        std::fputs("usage: focus_rings [--size WIDTHxHEIGHT] [OUTPUT_FOLDER]\n", stderr);
        return 2;
    };
    QSize size(1600, 1000);
    QString folder;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == "--size" && i + 1 < argc) {
            const QStringList wh = QString::fromLocal8Bit(argv[++i]).split('x');
            size = wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize();
            if (size.isEmpty()) return usage();
        } else if (folder.isEmpty() && !arg.startsWith("--")) {
            folder = arg;
        } else {
            return usage();
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    apply_client_look(theme(App{}));
    if (!folder.isEmpty()) QDir().mkpath(folder);

    measure(
        "analysis",
        [](MainWindow& w) {
            const CatalogEvent& event = w.app().scenario.event_catalog[5];
            w.dispatch(Message::AddScenarioEvent{event.id});
        },
        analysed(Page::Analysis), size, folder);
    measure(
        "dashboard", [](MainWindow&) {}, analysed(Page::Dashboard), size, folder);
    measure(
        "settings",
        [](MainWindow& w) { w.dispatch(Message::ConfigLoaded{parse_json_text(DEFAULT_CONFIG)}); },
        analysed(Page::Settings), size, folder);
    return 0;
}
