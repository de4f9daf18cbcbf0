#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>

#include "app/theme.h"
#include "gui/qt/main_window.h"
#include "gui/qt/palette.h"

namespace talvora {
namespace {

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
            if (label->text() == QString::fromUtf8("\u2699")) settings = b;
        }
    }
    ASSERT_NE(settings, nullptr);
    settings->click();
    settle();
    EXPECT_EQ(window.app().page, Page::Settings);
}

TEST(Theme, SameThemeEveryCallAndDarkPalette) {
    App app;
    Theme first = theme(app);
    Theme second = theme(app);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.name, "TALVORA Dark");
    QPalette palette = palette_from_theme(first);
    EXPECT_EQ(palette.color(QPalette::Window), QColor(0x1E, 0x1E, 0x1E));
    EXPECT_EQ(palette.color(QPalette::WindowText), QColor(0xE1, 0xE1, 0xE1));
    EXPECT_LT(palette.color(QPalette::Window).lightnessF(), 0.5);
}

}  // namespace
}  // namespace talvora
