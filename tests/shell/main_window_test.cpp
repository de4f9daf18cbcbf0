/*
 * Builds the real MainWindow from an App holding only a context and checks page switching by
 * message, by mouse and by keyboard, the frame's pixel layout at two window sizes, and the theme's
 * palette. Widgets are found through visible labels, accessible names or the style function of
 * their box, and settle() gives the window time to rebuild after each change.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

#include "gui/qt/widget_box.h"
#include "shell/main_window.h"
#include "shell/palette.h"
#include "views/styles.h"
#include "views/theme.h"

namespace talvora {
namespace {

// Visible to root, not just present, so a label inside a hidden widget does not count.
bool shows_label(const QWidget& root, const QString& content) {
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        if (label->text() == content && label->isVisibleTo(&root)) return true;
    }
    return false;
}

// The rebuild runs after the message is handled, and new widgets show one pass later.
void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

App test_app() {
    App app;
    // Every other App field keeps its default, so the window opens on the default page, which the
    // first test expects to be Dashboard.
    app.context = std::make_shared<AppContext>("/nonexistent/config", "http://127.0.0.1:9");
    return app;
}

TEST(MainWindow, NavigationSwitchesPagesThroughUpdate) {
    MainWindow window(test_app());
    window.resize(1440, 900);
    window.show();
    settle();
    EXPECT_TRUE(shows_label(window, "Dashboard"));
    EXPECT_TRUE(shows_label(window, "Talvora"));
    EXPECT_TRUE(shows_label(window, "Online"));

    // Navigation goes through dispatch like any other message: app() changes first and the widgets
    // follow after settle().
    window.dispatch(Message::Navigate{Page::Settings});
    settle();
    EXPECT_EQ(window.app().page, Page::Settings);
    EXPECT_TRUE(shows_label(window, "Settings"));
    EXPECT_FALSE(shows_label(window, "Dashboard"));
}

TEST(MainWindow, ClickingANavButtonNavigates) {
    MainWindow window(test_app());
    window.resize(1440, 900);
    window.show();
    settle();
    // The third sidebar button leads to Settings.
    QAbstractButton* settings = nullptr;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        for (QLabel* label : b->findChildren<QLabel*>()) {
            // Recognised by the icon character its label holds.
            if (label->text() == QString::fromUtf8("\u2699")) settings = b;
        }
    }
    ASSERT_NE(settings, nullptr);
    settings->click();
    settle();
    EXPECT_EQ(window.app().page, Page::Settings);
}

// Keyboard users start at the sidebar: Tab visits its three buttons in order, each named
// after its page, and Space opens that page.
TEST(MainWindow, TabWalksTheSidebarByPageNameAndSpaceNavigates) {
    MainWindow window(test_app());
    window.resize(1440, 900);
    window.show();
    QApplication::setActiveWindow(&window);
    settle();
    ASSERT_TRUE(window.isActiveWindow());
    // Events are sent straight to the focus widget, and Space carries a space character as its
    // text, as a real key press does.
    auto key = [](int code) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, code == Qt::Key_Space ? " " : "");
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier,
                          code == Qt::Key_Space ? " " : "");
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    };
    auto focused_name = [] {
        QWidget* focused = QApplication::focusWidget();
        // Any focus that is not a button yields an empty name, so the comparison fails instead of
        // querying a widget that is not a button.
        if (qobject_cast<QAbstractButton*>(focused) == nullptr) return QString();
        return QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name);
    };
    for (const char* name : {"Dashboard", "Analysis", "Settings"}) {
        key(Qt::Key_Tab);
        EXPECT_EQ(focused_name(), name);
    }
    key(Qt::Key_Space);
    settle();
    EXPECT_EQ(window.app().page, Page::Settings);
    EXPECT_EQ(focused_name(), "Settings") << "the rebuild keeps the focus on the button";
}

QRect geometry_in(const QWidget& window, const QWidget* w) {
    return QRect(w->mapTo(&window, QPoint(0, 0)), w->size());
}

// The first box whose style function matches is returned, which picks out the bar, the sidebar and
// the page area without names.
const QWidget* box_with_style(const QWidget& root, ContainerStyleFn style) {
    // The box widget declares no meta-object of its own, so the cast is a C++ one.
    for (const QWidget* w : root.findChildren<QWidget*>()) {
        const auto* box = dynamic_cast<const BoxWidget*>(w);
        if (box != nullptr && box->style_fn() == style) return box;
    }
    return nullptr;
}

// The frame keeps its bar, sidebar and page padding at the default and at the smallest size.
TEST(MainWindow, FrameGeometryAtDefaultAndSmallestSize) {
    for (QSize size : {QSize(1440, 900), QSize(1024, 720)}) {
        SCOPED_TRACE(size.width());
        MainWindow window(test_app());
        window.resize(size);
        window.show();
        settle();
        const QWidget* bar = box_with_style(window, top_bar_style);
        const QWidget* sidebar = box_with_style(window, sidebar_style);
        const QWidget* page_area = box_with_style(window, page_area_style);
        ASSERT_TRUE(bar && sidebar && page_area);
        // The bar is 40 high across the full width and the sidebar 56 wide below it, so at
        // 1024x720 the page area is QRect(56, 40, 968, 680).
        EXPECT_EQ(geometry_in(window, bar), QRect(0, 0, size.width(), 40));
        EXPECT_EQ(geometry_in(window, sidebar), QRect(0, 40, 56, size.height() - 40));
        EXPECT_EQ(geometry_in(window, page_area),
                  QRect(56, 40, size.width() - 56, size.height() - 40));
        const QLabel* title = nullptr;
        for (const QLabel* label : page_area->findChildren<QLabel*>()) {
            if (label->text() == "Dashboard") title = label;
        }
        ASSERT_NE(title, nullptr);
        // The page title sits 24 in from the page area's corner, at (80, 64).
        EXPECT_EQ(geometry_in(window, title).topLeft(), QPoint(56 + 24, 40 + 24));
        // The nav buttons: 50 high, stacked from 8 below the bar, the sidebar's full width.
        int expected_y = 48;
        // The loop relies on findChildren giving the buttons from top to bottom.
        for (const QAbstractButton* b : sidebar->findChildren<QAbstractButton*>()) {
            EXPECT_EQ(geometry_in(window, b), QRect(0, expected_y, 56, 50));
            expected_y += 50;
        }
        // Exactly three buttons: 48 + 3 * 50 = 198.
        EXPECT_EQ(expected_y, 48 + 3 * 50);
    }
}

TEST(Theme, SameThemeEveryCallAndDarkPalette) {
    App app;
    Theme first = theme(app);
    Theme second = theme(app);
    // theme() gives the same Theme for the same App.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.name, "TALVORA Dark");
    QPalette palette = palette_from_theme(first);
    EXPECT_EQ(palette.color(QPalette::Window), QColor(0x1E, 0x1E, 0x1E));
    EXPECT_EQ(palette.color(QPalette::WindowText), QColor(0xE1, 0xE1, 0xE1));
    // Lightness below one half confirms a dark window background, whatever the exact colour.
    EXPECT_LT(palette.color(QPalette::Window).lightnessF(), 0.5);
}

}  // namespace
}  // namespace talvora
