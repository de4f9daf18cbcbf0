// The Analysis page in the real main window against the stand-in compute service: a CSV path
// typed in, an analysis run, every result tab, a scenario composed from the catalogue and
// projected, and the failures a user meets on the way.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

#include "../support/temp_dir.h"
#include "app/event_catalog.h"
#include "demo_service.h"
#include "gui/qt/chart_widget.h"
#include "gui/qt/widget_input.h"
#include "gui/qt/widget_slider.h"
#include "shell/main_window.h"
#include "standin_service.h"
#include "widgets/chart/charts.h"

namespace talvora {
namespace {

using testing::DemoResponder;
using testing::RecordedRequest;
using testing::Reply;
using testing::StandinService;

// Three passes cover a handled message, the rebuild it schedules and the widgets that then show;
// waits on the service need wait_for instead.
void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Runs the event loop until the condition holds or ten seconds have passed.
bool wait_for(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Handles events for at most 10 ms, then sleeps 2 ms, so replies arriving from the service
        // are delivered without a busy spin.
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // After success, settle lets the widgets built for the new state show before the test looks at
    // them.
    settle();
    return true;
}

QString accessible_name(QWidget* w) {
    // Empty when Qt gives no accessible interface for the widget; the name can differ from a
    // button's visible text.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face != nullptr ? face->text(QAccessible::Name) : QString();
}

template <typename T>
std::vector<T*> shown(QWidget& root) {
    std::vector<T*> out;
    for (T* w : root.findChildren<T*>()) {
        if (w->isVisibleTo(&root)) out.push_back(w);
    }
    return out;
}

bool shows_label(QWidget& root, const QString& content) {
    for (QLabel* label : shown<QLabel>(root)) {
        if (label->text() == content) return true;
    }
    return false;
}

QLabel* label_starting(QWidget& root, const QString& start) {
    for (QLabel* label : shown<QLabel>(root)) {
        if (label->text().startsWith(start)) return label;
    }
    return nullptr;
}

// A button by the name assistive technology gives it.
QAbstractButton* button_named(QWidget& root, const QString& name) {
    for (QAbstractButton* b : shown<QAbstractButton>(root)) {
        if (accessible_name(b) == name) return b;
    }
    return nullptr;
}

// The button in the same row as the label, such as an event's "Add".
QAbstractButton* button_beside(QWidget& root, const QString& label_text) {
    for (QLabel* label : shown<QLabel>(root)) {
        if (label->text() != label_text) continue;
        // Climbs from the label to the nearest ancestor holding any button and returns its first
        // button, so the row's container must be the first ancestor with a button.
        for (QWidget* up = label->parentWidget(); up != nullptr; up = up->parentWidget()) {
            const auto buttons = up->findChildren<QAbstractButton*>();
            if (!buttons.isEmpty()) return buttons.front();
        }
    }
    return nullptr;
}

// Matches the accessible name, which these tests pass as the field's placeholder text.
LineInput* input_named(QWidget& root, const QString& placeholder) {
    for (LineInput* input : shown<LineInput>(root)) {
        if (accessible_name(input) == placeholder) return input;
    }
    return nullptr;
}

SliderInput* slider_named(QWidget& root, const QString& name) {
    for (SliderInput* s : shown<SliderInput>(root)) {
        if (accessible_name(s) == name) return s;
    }
    return nullptr;
}

template <typename T>
const T* chart_shown(QWidget& root) {
    for (ChartWidget* c : shown<ChartWidget>(root)) {
        // Charts are told apart by the type of the program they draw; the first shown chart of
        // that type is returned.
        if (const auto* p = dynamic_cast<const T*>(c->program().get())) return p;
    }
    return nullptr;
}

void click(QAbstractButton* button) {
    // ASSERT in a void helper returns only from the helper, so the calling test goes on with the
    // failure recorded.
    ASSERT_NE(button, nullptr);
    // A click on a disabled button would do nothing without notice; this turns it into a failure.
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

void type_into(LineInput* input, const QString& text) {
    ASSERT_NE(input, nullptr);
    // Selecting everything first makes the typed text replace the field's contents instead of
    // adding to them.
    input->selectAll();
    QTest::keyClicks(input, text);
    settle();
}

// Holds the answers to chosen paths back until the test lets them go, so that what the
// window shows while a request runs can be seen. Otherwise answers like the real service,
// or with a failure the test asks for.
class Gate {
  public:
    // Must not run on the test's thread: it blocks until release(), which the test thread calls
    // while it keeps the event loop running.
    Reply answer(const RecordedRequest& request) {
        {
            std::unique_lock lock(mutex_);
            if (held_paths_.count(request.path) != 0) {
                // Waits until release() or 20 seconds pass; after the timeout the request is
                // answered anyway.
                changed_.wait_for(lock, std::chrono::seconds(20), [this] { return !holding_; });
            }
            // The failure check comes after the hold, so a path that is both held and failing
            // answers 500 once released.
            if (failing_path_ == request.path) return Reply{500, R"({"detail":"engine down"})"};
        }
        // Called outside the lock, so hold, release and fail are not blocked while a demo answer
        // is built.
        return demo_(request);
    }

    void hold(const std::string& path) {
        std::lock_guard lock(mutex_);
        held_paths_.insert(path);
        holding_ = true;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            holding_ = false;
            held_paths_.clear();
        }
        // Notified after the lock is dropped, so the woken threads can take it at once.
        changed_.notify_all();
    }
    void fail(const std::string& path) {
        std::lock_guard lock(mutex_);
        failing_path_ = path;
    }

  private:
    // Built from the same licence pair that SetUp gives the window, so the window's requests match
    // what this responder expects.
    DemoResponder demo_{testing::DEMO_LICENSE_ID, testing::DEMO_LICENSE_KEY};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::set<std::string> held_paths_;
    bool holding_ = false;
    std::string failing_path_;
};

class AnalysisFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        // The lambda keeps this; gate is declared before service, so it is destroyed after it and
        // outlives every call.
        service.set_responder([this](const RecordedRequest& r) { return gate.answer(r); });
        ASSERT_TRUE(service.start());
        // Written before the window exists, so the path typed later names a real file.
        put_file(csv, "date,asset,close\n2024-01-02,BTC,42000\n2024-01-03,BTC,42650\n");
        auto context = std::make_shared<AppContext>(folder.path() / "config", service.base_url());
        context->set_credentials(
            ApiCredentials{testing::DEMO_LICENSE_ID, testing::DEMO_LICENSE_KEY});
        App app;
        app.context = std::move(context);
        app.page = Page::Analysis;
        // The scenario search can only find events once the catalogue is loaded.
        app.scenario.event_catalog = builtin_event_catalog();
        window = std::make_unique<MainWindow>(std::move(app));
        window->resize(1440, 900);
        window->show();
        settle();
    }

    void TearDown() override {
        // Release first, or a held request would keep the service waiting up to 20 seconds while
        // it stops.
        gate.release();
        // The window goes before the service, so the service is never stopped while the window
        // that sends to it is still alive.
        window.reset();
        service.stop();
    }

    // Types the path, presses "Run Analysis" and waits for the answer.
    void run_analysis(const QString& path) {
        type_into(input_named(*window, "Select a CSV file..."), path);
        click(button_named(*window, "Run Analysis"));
        // An ASSERT here only ends this helper; callers go on and check the window's state
        // themselves.
        ASSERT_TRUE(wait_for([&] { return !window->app().analysis.analysis_running; }));
    }

    TempDir folder;
    // Members are built in declaration order, so folder must be declared above csv for its path to
    // exist here.
    std::filesystem::path csv = folder.path() / "prices.csv";
    Gate gate;
    StandinService service;
    std::unique_ptr<MainWindow> window;
};

TEST_F(AnalysisFlow, RunTabsScenarioAndProjection) {
    QWidget& w = *window;
    const QString path = QString::fromStdString(csv.string());
    type_into(input_named(w, "Select a CSV file..."), path);
    // Typing alone stores the path in the app state; no button press is needed.
    EXPECT_EQ(window->app().analysis.csv_path, csv.string());

    // While the service works, the page says so and the run button cannot be pressed again.
    gate.hold("/analysis/upload");
    // Only the upload is held, so the run stays in its running state until release().
    click(button_named(w, "Run Analysis"));
    settle();
    EXPECT_TRUE(shows_label(w, "Running analysis pipeline..."));
    QAbstractButton* running = button_named(w, "Running...");
    ASSERT_NE(running, nullptr);
    EXPECT_FALSE(running->isEnabled());
    gate.release();
    // The Overview tab's label shows only once results are in, so it marks the end of the run.
    ASSERT_TRUE(wait_for([&] { return shows_label(w, "Overview"); }));
    EXPECT_FALSE(shows_label(w, "Running analysis pipeline..."));
    // The button's name has switched back from "Running..." to "Run Analysis".
    EXPECT_NE(button_named(w, "Run Analysis"), nullptr);

    // The Overview figures of the demo answer.
    for (const char* figure : {"6", "60", "36", "7", "2", "transitional", "persistent"}) {
        // Exact text is compared, so a figure shown with extra formatting would fail.
        EXPECT_TRUE(shows_label(w, figure)) << figure;
    }

    // Every tab, each with what marks its content.
    click(button_named(w, "Violations"));
    settle();
    const BarChart* violations = chart_shown<BarChart>(w);
    ASSERT_NE(violations, nullptr);
    // Four violation domains give four bars.
    ASSERT_EQ(violations->bars.size(), 4u);
    EXPECT_EQ(violations->bars[0].label, "rates") << "largest first";
    click(button_named(w, "Entropy"));
    settle();
    EXPECT_TRUE(shows_label(w, "0.730"));
    // fromUtf8 because the label contains a non-ASCII subscript character.
    EXPECT_TRUE(shows_label(w, QString::fromUtf8("Renyi H\u2082: 2.410")));
    ASSERT_NE(chart_shown<AreaChart>(w), nullptr);
    EXPECT_EQ(chart_shown<AreaChart>(w)->series.at(0).values.size(), 60u);
    click(button_named(w, "Change Points"));
    settle();
    ASSERT_NE(chart_shown<LineChart>(w), nullptr);
    EXPECT_EQ(chart_shown<LineChart>(w)->series.size(), 2u);
    EXPECT_EQ(chart_shown<LineChart>(w)->markers.size(), 2u);
    click(button_named(w, "Hurst"));
    settle();
    EXPECT_TRUE(shows_label(w, "0.6200"));
    click(button_named(w, "Comparison"));
    settle();
    EXPECT_TRUE(shows_label(w, "Hellinger Distance"));
    EXPECT_TRUE(shows_label(w, "0.1840"));
    click(button_named(w, "Overview"));
    settle();
    // The tab switch is checked in the stored state, not only on screen.
    EXPECT_EQ(window->app().analysis.result_tab, ResultTab::Overview);

    // Search the catalogue and add two events.
    LineInput* search = input_named(w, "Search events...");
    // Upper-case "HACK" still finds the event, so the search ignores case.
    type_into(search, "HACK");
    EXPECT_TRUE(shows_label(w, "Major exchange hack"));
    EXPECT_FALSE(shows_label(w, "Spot ETF approval"));
    click(button_beside(w, "Major exchange hack"));
    settle();
    // Typing over the search leaves the first event in the scenario while the second is found.
    type_into(search, "depeg");
    click(button_beside(w, "Major stablecoin depeg"));
    settle();
    ASSERT_EQ(window->app().scenario.scenario_events.size(), 2u);
    // An event already in the scenario shows "Added" in place of "Add".
    EXPECT_NE(button_named(w, "Added"), nullptr);
    type_into(input_named(w, "Scenario name..."), "Contagion");

    // Move a slider one step with the keyboard, as a user can.
    SliderInput* severity = slider_named(w, "Major exchange hack Severity");
    ASSERT_NE(severity, nullptr);
    EXPECT_TRUE(severity->focusPolicy() & Qt::TabFocus) << "reachable with Tab";
    // The expected value is 0.51f widened to double because the severity passes through a float; a
    // double 0.51 literal would differ in its low bits.
    QTest::keyClick(severity, Qt::Key_Right);
    settle();
    EXPECT_EQ(window->app().scenario.scenario_events[0].severity, static_cast<double>(0.51f));
    EXPECT_TRUE(shows_label(w, "51%"));

    // Project the scenario.
    gate.hold("/events/project");
    // Only the projection is held, so the "Running projection..." line can be seen.
    click(button_named(w, "Run Projection"));
    settle();
    EXPECT_TRUE(shows_label(w, "Running projection..."));
    gate.release();
    ASSERT_TRUE(wait_for([&] { return shows_label(w, "Projection Results"); }));
    EXPECT_FALSE(shows_label(w, "Running projection..."));
    const RiskGauge* gauge = chart_shown<RiskGauge>(w);
    ASSERT_NE(gauge, nullptr);
    ASSERT_TRUE(window->app().scenario.projection);
    const ProjectedOutcome& outcome = *window->app().scenario.projection;
    EXPECT_FALSE(gauge->label.empty());
    // The gauge takes its label and value from the stored projection, so it is compared with that
    // rather than with fixed numbers.
    EXPECT_EQ(gauge->label, outcome.regime_classification);
    EXPECT_EQ(gauge->value, outcome.risk_score);
    const BarChart* peak = chart_shown<BarChart>(w);
    ASSERT_NE(peak, nullptr);
    std::vector<std::string> domains;
    for (const BarItem& bar : peak->bars) domains.push_back(bar.label);
    // Listed in alphabetical order of domain, not by size as on the Violations tab.
    EXPECT_EQ(domains, (std::vector<std::string>{"credit", "equity", "liquidity", "rates"}));
    ASSERT_NE(chart_shown<AreaChart>(w), nullptr);
    EXPECT_EQ(chart_shown<AreaChart>(w)->labels.size(), 10u);
    // "2" is the count of the two events added above.
    EXPECT_NE(label_starting(w, "The scenario combines 2 event(s)."), nullptr);

    // The request carried the scenario as composed.
    bool sent = false;
    for (const RecordedRequest& r : service.requests()) {
        // Only projection requests are checked; those of the analysis run earlier are skipped.
        if (r.path != "/events/project") continue;
        const Json body = Json::parse(r.body);
        // The name typed into "Scenario name..." reaches the request body.
        EXPECT_EQ(body.value("name", ""), "Contagion");
        sent = true;
    }
    // Fails when no projection request was recorded at all.
    EXPECT_TRUE(sent);
}

// Presses a key where the keyboard focus is, as the window system would deliver it.
void press_key(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target != nullptr ? target : &window, key, modifiers);
    settle();
}

QString focus_name() {
    QWidget* focused = QApplication::focusWidget();
    // Empty when nothing has focus or Qt gives no accessible interface.
    return focused != nullptr ? accessible_name(focused) : QString();
}

// "Run Analysis" is disabled while its run lasts. Pressed from the keyboard, its focus waits
// for it instead of passing to another control, and the next Tab after the run goes on from
// it; a focus the user moved during the run stays where they put it.
TEST_F(AnalysisFlow, KeyboardFocusReturnsToRunAnalysisAfterTheRun) {
    QWidget& w = *window;
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (int i = 0; i < 4; ++i) press_key(w, Qt::Key_Tab);  // past the sidebar's three
    ASSERT_EQ(focus_name(), "Select a CSV file...");
    QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(csv.string()));
    // Two Tabs from the path input, so one focusable control sits between it and "Run Analysis".
    press_key(w, Qt::Key_Tab);
    press_key(w, Qt::Key_Tab);
    ASSERT_EQ(focus_name(), "Run Analysis");

    gate.hold("/analysis/upload");
    // Space on the focused button starts the run, which stays running because the upload is held.
    press_key(w, Qt::Key_Space);
    ASSERT_TRUE(window->app().analysis.analysis_running);
    EXPECT_EQ(QApplication::focusWidget(), &w) << "no other control took the focus";
    // With the window itself holding focus, this Space has no control to act on.
    press_key(w, Qt::Key_Space);
    EXPECT_EQ(window->app().page, Page::Analysis) << "Space pressed nothing";
    gate.release();
    ASSERT_TRUE(wait_for([&] { return shows_label(w, "Overview"); }));
    EXPECT_EQ(focus_name(), "Run Analysis");
    press_key(w, Qt::Key_Tab);
    EXPECT_EQ(focus_name(), "Overview");

    // Run again, and click into the path input while it runs.
    press_key(w, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focus_name(), "Run Analysis");
    gate.hold("/analysis/upload");
    press_key(w, Qt::Key_Space);
    ASSERT_TRUE(window->app().analysis.analysis_running);
    LineInput* path = input_named(w, "Select a CSV file...");
    // The mouse moves focus into the input while the run lasts; the run's end must not take it
    // back.
    QTest::mouseClick(path, Qt::LeftButton);
    settle();
    gate.release();
    ASSERT_TRUE(wait_for([&] { return !window->app().analysis.analysis_running; }));
    EXPECT_EQ(QApplication::focusWidget(), path);
}

TEST_F(AnalysisFlow, DashboardShowsTheSameAnswer) {
    run_analysis(QString::fromStdString(csv.string()));
    ASSERT_TRUE(window->app().analysis.analysis_result);
    click(button_named(*window, "Dashboard"));
    // The click goes through the window's message handling, so the page change is waited for.
    ASSERT_TRUE(wait_for([&] { return window->app().page == Page::Dashboard; }));
    // Figures the Overview tab also shows appear on the Dashboard, read from the same stored
    // result.
    for (const char* figure : {"7", "2", "transitional", "persistent"}) {
        EXPECT_TRUE(shows_label(*window, figure)) << figure;
    }
}

TEST_F(AnalysisFlow, MissingFileShowsTheErrorLine) {
    // Nothing named missing.csv is ever created in the folder.
    run_analysis(QString::fromStdString((folder.path() / "missing.csv").string()));
    QLabel* error = label_starting(*window, "Error: ");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text(), "Error: Input file does not exist.");
    EXPECT_FALSE(shows_label(*window, "Overview")) << "no result, no tabs";
    // The file is checked before any request, so the service records none.
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(AnalysisFlow, ServiceErrorKeepsTheEarlierResult) {
    run_analysis(QString::fromStdString(csv.string()));
    ASSERT_TRUE(shows_label(*window, "Overview"));
    click(button_named(*window, "Hurst"));
    settle();
    ASSERT_TRUE(shows_label(*window, "0.6200"));

    // Only /analysis/run fails; every other path keeps its demo answer.
    gate.fail("/analysis/run");
    click(button_named(*window, "Run Analysis"));
    ASSERT_TRUE(wait_for([&] { return !window->app().analysis.analysis_running; }));
    QLabel* error = label_starting(*window, "Error: Analysis failed (");
    ASSERT_NE(error, nullptr);
    // The error carries both the status code and the service's detail text.
    EXPECT_TRUE(error->text().contains("500")) << error->text().toStdString();
    EXPECT_TRUE(error->text().contains("engine down")) << error->text().toStdString();
    // The earlier result stays, on the tab that was open.
    EXPECT_TRUE(shows_label(*window, "Overview"));
    EXPECT_TRUE(shows_label(*window, "0.6200"));
    // The scenario section stays visible next to the earlier result.
    EXPECT_TRUE(shows_label(*window, "Event Scenario Modeling"));
}

}  // namespace
}  // namespace talvora
