#include <QAbstractButton>

#include "gui_fixture.h"

namespace talvora {
namespace {

// Three buttons in a row; the middle one is disabled while its work runs.
Element three_buttons(bool middle_enabled) {
    std::optional<Message> middle;
    if (middle_enabled) middle = navigate(Page::Analysis);
    return row({button(text("First"), navigate(Page::Dashboard)),
                button(text("Middle"), std::move(middle)),
                button(text("Last"), navigate(Page::Settings))});
}

std::string focus_name() {
    QWidget* focused = QApplication::focusWidget();
    return focused != nullptr ? focused->accessibleName().toStdString() : "(none)";
}

using FocusTest = GuiTest;

// The focused middle button is disabled by a rebuild and enabled by a later one. Meanwhile the
// focus rests where Space presses nothing, and Tab and Shift+Tab go on from the button's
// place; a focus the user moved stays where they put it.
TEST_F(FocusTest, DisabledControlKeepsItsPlaceAndGetsTheFocusBack) {
    struct Case {
        const char* name;
        std::optional<Qt::Key> meanwhile;
        std::string focused_after;
    };
    const Case cases[] = {
        {"nothing pressed", std::nullopt, "Middle"},
        {"Tab", Qt::Key_Tab, "Last"},
        {"Shift+Tab", Qt::Key_Backtab, "First"},
    };
    renderer.render(three_buttons(true));
    show_active();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.setFocus();
        QTest::keyClick(&host, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(focus_name(), "Middle");

        renderer.render(three_buttons(false));
        EXPECT_EQ(QApplication::focusWidget(), &host);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_TRUE(sent.empty()) << "Space pressed nothing";

        if (c.meanwhile) {
            QTest::keyClick(QApplication::focusWidget(), *c.meanwhile);
            EXPECT_EQ(focus_name(), c.focused_after);
        }
        renderer.render(three_buttons(true));
        EXPECT_EQ(focus_name(), c.focused_after);
    }
}

}  // namespace
}  // namespace talvora
