/*
 * Checks what the rendered Qt widgets tell assistive technology and how the keyboard moves through
 * them. A table test fixes the name rules of accessible_name_of. The fixture tests render Element
 * trees through the GuiTest renderer into host, then query Qt's accessibility interfaces, press
 * keys and sample pixels. Several tests render twice and require the second tree to update the
 * existing widgets and keep focus and selection. Only real user actions may add messages to sent.
 */
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>

#include "gui/qt/widget_button.h"
#include "gui_fixture.h"
#include "views/styles.h"

namespace talvora {
namespace {

// Builds the message the sliders send, for index 0. It serves both as the slider callback and as
// the expected value when a slider is moved.
Message severity(float v) {
    return Message{Message::SetEventSeverity{0, v}};
}

// The cases fix the precedence. An own accessible name wins. Otherwise a button gives its texts,
// joined with single spaces in tree order with empty ones skipped, and an input or editor gives
// its placeholder. A container, or a button without texts, gives the empty string.
TEST(AccessibleName, FromOwnNameShownTextsOrPlaceholder) {
    struct Case {
        const char* name;
        Element node;
        std::string expected;
    };
    const Case cases[] = {
        {"button: its text", button(text("Run Analysis"), std::nullopt), "Run Analysis"},
        {"button: its texts in reading order, the empty one skipped",
         button(row({container(text("+")), text(""), column({text("Add"), text("event")})}),
                std::nullopt),
         "+ Add event"},
        {"button: an own name outranks the icon",
         button(text("\u2699"), std::nullopt).with_accessible_name("Settings"), "Settings"},
        {"button without texts", button(space(Length::fixed(4), Length::fixed(4)), std::nullopt),
         ""},
        {"input: its placeholder", text_input("Search events...", "btc", nullptr),
         "Search events..."},
        {"editor: its placeholder",
         text_editor("", nullptr).with_placeholder("Edit configuration JSON..."),
         "Edit configuration JSON..."},
        {"input: an own name outranks the placeholder",
         text_input("Path", "", nullptr).with_accessible_name("CSV file"), "CSV file"},
        {"a container says nothing of its texts", container(text("Dashboard")), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(accessible_name_of(c.node), c.expected);
    }
}

class AccessibilityTest : public GuiTest {
  protected:
    // The button whose content shows the given text.
    ButtonWidget* button_showing(const QString& content) {
        // Returns the first button holding a label whose text equals content exactly, or nullptr
        // when none matches.
        for (ButtonWidget* b : host.findChildren<ButtonWidget*>()) {
            for (const QLabel* l : b->findChildren<QLabel*>()) {
                if (l->text() == content) return b;
            }
        }
        return nullptr;
    }

    // Qt may return nullptr for a widget without an interface, hence the null checks after the
    // calls.
    static QAccessibleInterface* accessible(QWidget* w) {
        return QAccessible::queryAccessibleInterface(w);
    }
};

// Only the three arguments vary, so a second render with other values must reach the same five
// widgets rather than new ones.
Element form(std::string run_label, std::string placeholder, float level) {
    return column({
        button(text(std::move(run_label)).with_size(12), navigate(Page::Analysis))
            .with_button_style(primary_button),
        button(container(text("\u2699")), navigate(Page::Settings))
            .with_button_style(nav_button_inactive)
            .with_accessible_name("Settings"),
        text_input(std::move(placeholder), "", path_changed).with_input_style(input_style),
        text_editor("", config_changed)
            .with_placeholder("Edit configuration JSON...")
            .with_input_style(input_style),
        slider(0.0f, 2.0f, level, 0.01f, severity).with_width(Length::fixed(200)),
    });
}

TEST_F(AccessibilityTest, WidgetsExposeNamesPlaceholdersAndValues) {
    renderer.render(form("Run Analysis", "Path to a CSV file", 1.234f));
    show_active();

    QAccessibleInterface* run = accessible(button_showing("Run Analysis"));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->role(), QAccessible::Button);
    EXPECT_EQ(run->text(QAccessible::Name), "Run Analysis");
    QAccessibleInterface* settings = accessible(button_showing("\u2699"));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->text(QAccessible::Name), "Settings");

    QAccessibleInterface* input = accessible(host.findChild<QLineEdit*>());
    ASSERT_NE(input, nullptr);
    // The line edit reports its placeholder both as name and as description. The editor below is
    // checked only for the description.
    EXPECT_EQ(input->text(QAccessible::Name), "Path to a CSV file");
    EXPECT_EQ(input->text(QAccessible::Description), "Path to a CSV file");
    QAccessibleInterface* editor = accessible(host.findChild<QPlainTextEdit*>());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(QAccessible::Description), "Edit configuration JSON...");

    // The slider speaks in the page's values, not in the toolkit's positions (123 here).
    QAccessibleInterface* level = accessible(host.findChild<QSlider*>());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->role(), QAccessible::Slider);
    QAccessibleValueInterface* value = level->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_FLOAT_EQ(value->currentValue().toFloat(), 1.234f);
    // The spoken value is the page's float as given, not rounded to the 0.01 step.
    EXPECT_EQ(level->text(QAccessible::Value), "1.234");
    EXPECT_FLOAT_EQ(value->minimumValue().toFloat(), 0.0f);
    EXPECT_FLOAT_EQ(value->maximumValue().toFloat(), 2.0f);
    EXPECT_FLOAT_EQ(value->minimumStepSize().toFloat(), 0.01f);

    // The next tree's texts and values reach the same widgets.
    renderer.render(form("Running...", "Search events...", 0.5f));
    // input and value still come from the first render, so these checks pass only if the widgets
    // were updated in place. A new level must not echo a message back.
    EXPECT_EQ(accessible(button_showing("Running..."))->text(QAccessible::Name), "Running...");
    EXPECT_EQ(input->text(QAccessible::Description), "Search events...");
    EXPECT_FLOAT_EQ(value->currentValue().toFloat(), 0.5f);
    EXPECT_TRUE(sent.empty());

    // Setting the value through assistive technology is a move by the user.
    value->setCurrentValue(1.5);
    // Exactly one message carries the new value, and the slider reports 1.5 at once, without
    // waiting for the next tree.
    ASSERT_EQ(sent, std::vector<Message>{severity(1.5f)});
    EXPECT_FLOAT_EQ(value->currentValue().toFloat(), 1.5f);
}

// 7.0 lies above the range 0 to 1, so the slider shows and reports its upper end, 1.0.
TEST_F(AccessibilityTest, SliderOutsideItsRangeReportsTheEndItShows) {
    renderer.render(slider(0.0f, 1.0f, 7.0f, 0.1f, severity));
    const auto value = accessible(host.findChild<QSlider*>())->valueInterface();
    EXPECT_FLOAT_EQ(value->currentValue().toFloat(), 1.0f);
}

class KeyboardTest : public AccessibilityTest {
  protected:
    // Keys go to the focused widget, or to host while nothing holds the focus, as at the start of
    // each keyboard test.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target != nullptr ? target : &host, key, modifiers);
    }
};

// A tree whose first button is new in the second render, so it is made after the widgets
// that follow it; a disabled button and plain texts lie in between.
Element mixed(Element first) {
    // The expected Tab stops are the first element when it is a button, then B, the input, the
    // editor and the slider. The disabled button, the plain text and the card container take no
    // focus.
    return column({std::move(first), button(text("B"), navigate(Page::Analysis)),
                   text_input("C", "", path_changed), button(text("off"), std::nullopt),
                   text("not focusable"),
                   scrollable(column({container(text("card")), text_editor("{}", config_changed),
                                      slider(0.0f, 1.0f, 0.5f, 0.1f, severity)}))});
}

// The first render puts a text where the second puts button A, so A is created after the widgets
// that follow it. The Tab order must still follow the tree, wrapping from the slider back to A
// without stopping at host.
TEST_F(KeyboardTest, TabFollowsTheTreeOnceWidgetsAreReplaced) {
    renderer.render(mixed(text("A")));
    renderer.render(mixed(button(text("A"), navigate(Page::Dashboard))));
    show_active();
    QWidget* a = button_showing("A");
    QWidget* b = button_showing("B");
    QWidget* input = host.findChild<QLineEdit*>();
    QWidget* editor = host.findChild<QPlainTextEdit*>();
    QWidget* level = host.findChild<QSlider*>();
    ASSERT_TRUE(a && b && input && editor && level);

    EXPECT_EQ(QApplication::focusWidget(), &host) << "nothing but the host has the focus at first";
    const std::vector<QWidget*> forward = {a, b, input, editor, level, a};
    for (QWidget* expected : forward) {
        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected)
            << "got " << QApplication::focusWidget()->metaObject()->className();
    }
    // Shift+Tab from A wraps back to the slider, then steps to the editor.
    press(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), level);
    press(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), editor);
    press(Qt::Key_Tab);
    EXPECT_EQ(static_cast<QPlainTextEdit*>(editor)->toPlainText(), "{}")
        << "Tab leaves the editor without typing";
    EXPECT_TRUE(sent.empty());
}

TEST_F(KeyboardTest, ANewOrderLeavesTheFocusedInputAlone) {
    auto tree = [](Element second) {
        return column({text_input("Path", "data.csv", path_changed), std::move(second)});
    };
    renderer.render(tree(text("later")));
    show_active();
    press(Qt::Key_Tab);
    auto* input = host.findChild<QLineEdit*>();
    ASSERT_EQ(QApplication::focusWidget(), input);
    // Index 1 for 3 characters of "data.csv" is "ata". The re-render below must keep both the
    // focus and this selection.
    input->setSelection(1, 3);

    renderer.render(tree(button(text("Go"), navigate(Page::Analysis))));
    lay_out();  // shows the new button
    EXPECT_TRUE(input->hasFocus());
    EXPECT_EQ(input->selectedText(), "ata");
    press(Qt::Key_Tab);
    // The button added after the input joins the Tab order right behind it.
    EXPECT_EQ(QApplication::focusWidget(), button_showing("Go"));
}

TEST_F(KeyboardTest, SpacePressesTheFocusedButtonOnceAndEnterSendsNothing) {
    auto tree = [](std::optional<Message> on_press) {
        return column({text_input("Path", "", path_changed),
                       button(text("Run Analysis"), std::move(on_press))});
    };
    renderer.render(tree(navigate(Page::Analysis)));
    show_active();
    ButtonWidget* run = button_showing("Run Analysis");

    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), host.findChild<QLineEdit*>());
    // Each keystroke sends the whole current text, so "a b" yields three messages, the space
    // included.
    QTest::keyClicks(QApplication::focusWidget(), "a b");
    press(Qt::Key_Return);
    press(Qt::Key_Enter);
    EXPECT_EQ(sent,
              (std::vector<Message>{path_changed("a"), path_changed("a "), path_changed("a b")}))
        << "Space types in an input, Enter sends nothing";
    sent.clear();

    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), run);
    press(Qt::Key_Space);
    // Space presses the focused button exactly once.
    EXPECT_EQ(sent, std::vector<Message>{navigate(Page::Analysis)});

    // Disabled, it lets the focus go and takes no more presses.
    renderer.render(tree(std::nullopt));
    // A tree with no message disables the button. It then drops the focus, ignores a Space sent
    // straight to it and is skipped by Tab, so sent keeps its single message.
    EXPECT_FALSE(run->hasFocus());
    QTest::keyClick(run, Qt::Key_Space);
    press(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), run);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(KeyboardTest, TheFocusedButtonShowsARingAndAClickKeepsTheInputFocused) {
    auto tree = [] {
        return column({button(text("Go"), navigate(Page::Analysis))
                           .with_button_style(nav_button_inactive)
                           .with_width(Length::fixed(120))
                           .with_height(Length::fixed(40)),
                       text_input("Path", "", path_changed).with_input_style(input_style)});
    };
    renderer.render(tree());
    show_active();
    ButtonWidget* go = button_showing("Go");
    // The ring uses the button's palette highlight. The sample at the left edge, at mid-height of
    // the 120 by 40 button, must differ from it before focus, or the later equality would prove
    // nothing.
    const QColor ring = go->palette().color(QPalette::Highlight);
    auto pixel = [&](QPoint at) { return QColor(go->grab().toImage().pixel(at)); };
    const QPoint edge(0, 20);
    const QPoint inside(6, 20);
    const QColor idle_edge = pixel(edge);
    const QColor idle_inside = pixel(inside);
    ASSERT_NE(idle_edge, ring);

    press(Qt::Key_Tab);
    ASSERT_TRUE(go->hasFocus());
    EXPECT_EQ(pixel(edge), ring);
    // The bottom-right pixel, at 119 by 39, shows that the ring reaches the far corner as well.
    EXPECT_EQ(pixel(QPoint(119, 39)), ring);
    EXPECT_EQ(pixel(inside), idle_inside) << "the rest of the look stays";

    press(Qt::Key_Tab);
    auto* input = host.findChild<QLineEdit*>();
    ASSERT_TRUE(input->hasFocus());
    EXPECT_EQ(pixel(edge), idle_edge);

    // A mouse click sends the message but leaves the focus in the input, so the button draws no
    // ring.
    QTest::mouseClick(go, Qt::LeftButton);
    EXPECT_EQ(sent, std::vector<Message>{navigate(Page::Analysis)});
    EXPECT_TRUE(input->hasFocus());
    EXPECT_EQ(pixel(edge), idle_edge);
}

}  // namespace
}  // namespace talvora
