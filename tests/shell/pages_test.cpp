/*
 * Drives the main window through Qt's test helpers to check the settings and dashboard pages end
 * to end. Widgets are found by the exact text of labels visible under the window, buttons are
 * pressed with real mouse clicks, and the event loop is pumped after every step because the window
 * rebuilds its widgets only after a message has been handled. The settings test points
 * XDG_CONFIG_HOME at a temporary folder, so loading and saving touch only that folder. The
 * dashboard test dispatches a finished analysis directly and inspects the rebuilt page.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <cstdlib>
#include <optional>

#include "../support/demo_service.h"
#include "../support/temp_dir.h"
#include "app/boot.h"
#include "commands/default_config.h"
#include "crypto/sealed.h"
#include "gui/qt/chart_widget.h"
#include "platform/machine.h"
#include "shell/main_window.h"
#include "widgets/chart/bar_chart.h"

namespace talvora {
namespace {

// The application folder inside a fresh temporary folder, for one test.
class TempAppFolder {
  public:
    TempAppFolder() {
        // An earlier value is kept so the destructor can put it back; when the variable was unset,
        // old_ stays empty and the destructor unsets it instead.
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) old_ = old;
        ::setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1);
    }
    ~TempAppFolder() {
        if (old_) {
            ::setenv("XDG_CONFIG_HOME", old_->c_str(), 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
    }
    // The file the test reads back after saving, built from the temporary folder, APPLICATION_ID
    // and CONFIG_SUBFOLDER.
    std::filesystem::path config_file() const {
        return dir_.path() / APPLICATION_ID / CONFIG_SUBFOLDER / "expectations.json";
    }

  private:
    // The destructor body restores the variable before this folder is removed, because members are
    // destroyed only after the body has run.
    TempDir dir_;
    std::optional<std::string> old_;
};

// Text must match the whole label exactly, and isVisibleTo drops labels on hidden pages, so only
// what the current page shows is counted.
std::vector<const QLabel*> visible_labels(const QWidget& root, const QString& content) {
    std::vector<const QLabel*> out;
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        if (label->text() == content && label->isVisibleTo(&root)) out.push_back(label);
    }
    return out;
}

bool shows(const QWidget& root, const QString& content) {
    return !visible_labels(root, content).empty();
}

// Matches a QLabel inside the button, not the button's own text, and returns the first visible
// match or nullptr; callers that chain ->isEnabled() rely on the button existing.
QAbstractButton* button_labelled(const QWidget& root, const QString& content) {
    for (QAbstractButton* b : root.findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(&root)) continue;
        for (const QLabel* label : b->findChildren<QLabel*>()) {
            if (label->text() == content) return b;
        }
    }
    return nullptr;
}

// Presses a button the way a user does and lets the window handle the message and rebuild.
void press(QWidget& window, const QString& label) {
    QAbstractButton* b = button_labelled(window, label);
    ASSERT_NE(b, nullptr) << label.toStdString();
    ASSERT_TRUE(b->isEnabled()) << label.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Returns the first visible editor in findChildren order, or nullptr when the current page shows
// none.
QPlainTextEdit* editor_of(const QWidget& window) {
    for (QPlainTextEdit* e : window.findChildren<QPlainTextEdit*>()) {
        if (e->isVisibleTo(&window)) return e;
    }
    return nullptr;
}

// The rebuild runs after the message is handled, and new widgets show one pass later.
void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Waits for a task's answer to arrive and be shown.
bool settle_until(const std::function<bool()>& done) {
    // qWaitFor keeps processing events while it polls done, for up to 60000 ms, and returns false
    // on time-out so the caller's ASSERT stops the test.
    const bool ok = QTest::qWaitFor(done, 60000);
    settle();
    return ok;
}

TEST(SettingsWindow, LoadEditSaveAndLoadAgain) {
    TempAppFolder folder;
    MainWindow window(boot());
    window.resize(1440, 900);
    window.show();
    QApplication::setActiveWindow(&window);
    settle();
    window.dispatch(Message::Navigate{Page::Settings});
    settle();
    EXPECT_TRUE(shows(window, "No configuration loaded."));
    // Before anything is loaded, the save button reads "Saved" and is disabled.
    EXPECT_FALSE(button_labelled(window, "Saved")->isEnabled());

    // Nothing on disk yet: the built-in default.
    press(window, "Load Config");
    // Loading runs as a task, so the test waits on the application state rather than on a label.
    ASSERT_TRUE(settle_until([&] { return window.app().config_value.has_value(); }));
    const Json defaults = *parse_json_text(DEFAULT_CONFIG);
    QPlainTextEdit* editor = editor_of(window);
    ASSERT_NE(editor, nullptr);
    // The first page shows only the "envelope" section of the configuration, pretty-printed; the
    // Domains page shows the "domains" section.
    EXPECT_EQ(editor->toPlainText().toStdString(), pretty_json(defaults.at("envelope")));

    press(window, "Domains");
    EXPECT_TRUE(shows(window, "Domain Configuration"));
    EXPECT_EQ(editor_of(window)->toPlainText().toStdString(), pretty_json(defaults.at("domains")));

    // Type a new domain right after the opening brace.
    editor = editor_of(window);
    editor->setFocus();
    QTextCursor cursor = editor->textCursor();
    // Position 1 lies just after the opening brace, so the typed member and its trailing comma go
    // in front of the existing members.
    cursor.setPosition(1);
    editor->setTextCursor(cursor);
    QTest::keyClicks(editor, R"("added": {"features": ["x"], "weights": [1]},)");
    settle();
    EXPECT_TRUE(button_labelled(window, "Save Config")->isEnabled());
    press(window, "Save Config");
    // config_dirty clears only when the save's answer has been handled, which makes it the signal
    // that the write is finished.
    ASSERT_TRUE(settle_until([&] { return !window.app().config_dirty; }));
    EXPECT_FALSE(window.app().config_error);
    EXPECT_TRUE(shows(window, "Saved"));

    // On disk: sealed, and it opens to the edited document.
    Json expected = defaults;
    // Only the domains section changes; every other section must still equal the default.
    expected["domains"]["added"] = Json{{"features", {"x"}}, {"weights", {1}}};
    const std::string sealed = content_of(folder.config_file());
    EXPECT_FALSE(is_plain_json(sealed));
    const auto opened = decrypt_data(sealed, machine_password());
    ASSERT_TRUE(opened) << opened.error();
    EXPECT_EQ(*parse_json_text(*opened), expected);

    // Loading again shows the edit.
    press(window, "Envelopes");
    press(window, "Load Config");
    ASSERT_TRUE(settle_until([&] { return !window.app().config_loading; }));
    press(window, "Domains");
    EXPECT_EQ(editor_of(window)->toPlainText().toStdString(), pretty_json(expected.at("domains")));

    // A malformed edit is reported and writes nothing.
    editor = editor_of(window);
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    // A comma after the closing brace makes the text invalid JSON.
    QTest::keyClicks(editor, ",");
    settle();
    press(window, "Save Config");
    // No wait is needed here: the parse error is set while the click is handled, before any task
    // starts.
    const std::string& error = window.app().config_error.value_or("");
    EXPECT_TRUE(error.starts_with("Config parse error: ")) << error;
    EXPECT_TRUE(shows(window, QString::fromStdString("Error: " + error)));
    EXPECT_TRUE(button_labelled(window, "Save Config")->isEnabled()) << "still unsaved";
    // A short pause gives any stray write time to land before the file's bytes are compared.
    QTest::qWait(200);
    EXPECT_EQ(content_of(folder.config_file()), sealed) << "the file is left byte for byte";
}

TEST(DashboardWindow, ResultShowsFiguresMatrixAndOneChartPerProfile) {
    App app;
    // Built by hand rather than through boot(), with a configuration path that does not exist, so
    // the page starts with no analysis.
    app.context = std::make_shared<AppContext>("/nonexistent/config", "http://127.0.0.1:9");
    MainWindow window(std::move(app));
    window.resize(1440, 900);
    window.show();
    settle();
    EXPECT_TRUE(shows(window, "Run an analysis to see dashboard metrics."));

    // As the client reads it off the wire: integers written without a sign read as unsigned.
    window.dispatch(
        Message::AnalysisFinished{parse_json_text(testing::demo_analysis_result().dump())});
    settle();
    EXPECT_FALSE(shows(window, "Run an analysis to see dashboard metrics."));
    const Json& summary = window.app().analysis.analysis_result->at("summary");
    for (const char* caption : {"VIOLATIONS", "CRISIS EVENTS", "ENTROPY REGIME", "HURST"}) {
        EXPECT_TRUE(shows(window, caption)) << caption;
    }
    EXPECT_TRUE(shows(window, QString::number(summary.at("violation_count").get<int>())));
    EXPECT_TRUE(
        shows(window, QString::fromStdString(summary.at("entropy_regime").get<std::string>())));

    // Matrix rows top to bottom in key order.
    int last_y = -1;
    // items() visits the scenarios in key order, so each row's label must lie below the previous
    // one; requiring exactly one visible label per name also catches a name shown twice.
    for (const auto& [name, scenario] :
         window.app().analysis.analysis_result->at("scenario_matrix").at("scenarios").items()) {
        const auto labels = visible_labels(window, QString::fromStdString(name));
        ASSERT_EQ(labels.size(), 1u) << name;
        const int y = labels[0]->mapTo(&window, QPoint(0, 0)).y();
        EXPECT_GT(y, last_y) << name;
        last_y = y;
    }

    // One chart per stress profile, titled by it.
    const Json& profiles = window.app().analysis.analysis_result->at("stress_profiles");
    std::vector<const ChartWidget*> charts;
    for (const ChartWidget* c : window.findChildren<ChartWidget*>()) {
        if (c->isVisibleTo(&window)) charts.push_back(c);
    }
    // The demo result has two profiles, baseline and stressed, so two visible charts are expected.
    EXPECT_EQ(charts.size(), profiles.size());
    for (const auto& [name, profile] : profiles.items()) {
        EXPECT_TRUE(shows(window, QString::fromStdString(name))) << name;
    }
    for (const ChartWidget* c : charts) {
        ASSERT_NE(dynamic_cast<const BarChart*>(c->program().get()), nullptr);
        // A width above 100 shows that the chart was laid out across the page and not left at a
        // minimal size.
        EXPECT_GT(c->width(), 100);
    }
}

}  // namespace
}  // namespace talvora
