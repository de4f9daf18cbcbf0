#include <QEnterEvent>
#include <QSlider>
#include <functional>

#include "../support/focus_indicator.h"
#include "gui/contrast.h"
#include "gui/qt/qcolor.h"
#include "gui/qt/widget_button.h"
#include "gui_fixture.h"
#include "views/parts.h"
#include "views/styles.h"

namespace talvora {
namespace {

using testing::focus_indicator;

TEST(Contrast, MatchesTheWcagFigures) {
    struct Case {
        Rgba a;
        Rgba b;
        double ratio;
    };
    const Rgba white = Rgba::rgb8(0xFF, 0xFF, 0xFF);
    const Rgba black = Rgba::rgb8(0, 0, 0);
    const Case cases[] = {
        {white, black, 21.0},
        {black, white, 21.0},
        {COLOR_PRIMARY, COLOR_PRIMARY, 1.0},
        {Rgba::rgb8(0x77, 0x77, 0x77), white, 4.478},
        {COLOR_PRIMARY, white, 4.541},
        {COLOR_PRIMARY, COLOR_BACKGROUND, 3.671},
        {Rgba::rgb8(0xFF, 0, 0), white, 3.998},
        // A hover colour above 1 counts as shown: clamped.
        {Rgba{0.0902f, 0.5186f, 1.0373f, 1.0f}, Rgba{0.0902f, 0.5186f, 1.0f, 1.0f}, 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(contrast_ratio(c.a, c.b), c.ratio, 0.001)
            << to_qcolor(c.a).name().toStdString() << " on " << to_qcolor(c.b).name().toStdString();
    }
    EXPECT_EQ(composite_over(Rgba::transparent(), COLOR_SURFACE), COLOR_SURFACE);
    EXPECT_EQ(composite_over(white.with_alpha(0.5f), black), (Rgba{0.5f, 0.5f, 0.5f, 1.0f}));
}

// A control on the backdrop the pages put it on, with room around it for the ring.
Element on(ContainerStyleFn backdrop, Element control) {
    return container(std::move(control))
        .with_padding(Padding::all(12))
        .with_container_style(backdrop);
}

Element labelled(ButtonStyleFn style, std::string label) {
    return button(text(std::move(label)).with_size(12), navigate(Page::Analysis))
        .with_button_style(style);
}

Element nav(ButtonStyleFn style) {
    Element icon = container(text("I").with_size(16).with_color(COLOR_MUTED))
                       .with_width(Length::fixed(20))
                       .with_height(Length::fixed(40))
                       .with_padding(Padding{0, 0, 0, 18});
    return button(std::move(icon), navigate(Page::Analysis))
        .with_width(Length::fixed(56))
        .with_button_style(style)
        .with_accessible_name("Analysis");
}

Element level_slider(float top_gap) {
    Element slide = slider(0.0f, 1.0f, 0.5f, 0.01f,
                           [](float v) -> Message {
                               return Message::SetEventSeverity{0, static_cast<double>(v)};
                           })
                        .with_width(Length::fixed(200))
                        .with_height(Length::fixed(16));
    Element level =
        row({text("Severity").with_size(10), std::move(slide), text("50%").with_size(10)})
            .with_spacing(8)
            .with_align_y(AlignY::Center);
    return column({vertical_gap(top_gap), std::move(level)}).with_spacing(4);
}

class FocusRingTest : public GuiTest {
  protected:
    FocusRingTest() {
        // The window colours of the client's dark theme.
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, to_qcolor(COLOR_BACKGROUND));
        palette.setColor(QPalette::WindowText, to_qcolor(COLOR_TEXT));
        palette.setColor(QPalette::Highlight, to_qcolor(COLOR_PRIMARY));
        host.setPalette(palette);
        host.setAutoFillBackground(true);
    }

    // Shows tree with nothing focused, then Tabs to its one control. The control's box and
    // the pictures before and after.
    struct Shots {
        QWidget* control = nullptr;
        QRect box;
        QImage unfocused;
        QImage focused;
    };
    Shots tab_into(const Element& tree, bool hovered = false) {
        if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
        renderer.render(tree);
        flush_deletes();
        lay_out();
        Shots shots;
        shots.control = host.findChild<QAbstractButton*>();
        if (shots.control == nullptr) shots.control = host.findChild<QSlider*>();
        if (shots.control == nullptr) return shots;
        // Set both ways: the platform's pointer may rest over the new control.
        if (hovered) {
            QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
            QApplication::sendEvent(shots.control, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(shots.control, &leave);
        }
        shots.box = QRect(shots.control->mapTo(&host, QPoint(0, 0)), shots.control->size());
        shots.unfocused = host.grab().toImage();
        QTest::keyClick(&host, Qt::Key_Tab);
        shots.focused = host.grab().toImage();
        return shots;
    }
};

// Every look the pages give a control shows the keyboard focus as a ring that changes at least
// 1.5 px of the perimeter by 3:1 or more, on its fill and on the backdrop the pages use.
TEST_F(FocusRingTest, EveryControlLookShowsItsKeyboardFocus) {
    struct Case {
        const char* name;
        Element tree;
        bool hovered = false;
    };
    const Case cases[] = {
        {"primary", on(card_style, labelled(primary_button, "Run Analysis"))},
        {"primary, hovered", on(card_style, labelled(primary_button, "Run Analysis")), true},
        {"ghost", on(card_style, labelled(ghost_button, "Browse"))},
        // Over the hover fill the highlight blue falls below 3:1.
        {"ghost, hovered", on(card_style, labelled(ghost_button, "Browse")), true},
        {"selected tab", on(card_style, labelled(primary_button, "Overview"))},
        {"unselected tab", on(card_style, labelled(ghost_button, "Violations"))},
        {"remove", on(event_card_style, labelled(ghost_button, "\u2715"))},
        {"nav active", on(sidebar_style, nav(nav_button_active))},
        {"nav inactive", on(sidebar_style, nav(nav_button_inactive))},
        {"nav inactive, hovered", on(sidebar_style, nav(nav_button_inactive)), true},
        {"slider", on(event_card_style, level_slider(0))},
    };
    show_active();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Shots shots = tab_into(c.tree, c.hovered);
        ASSERT_NE(shots.control, nullptr);
        ASSERT_TRUE(shots.control->hasFocus());
        EXPECT_GE(focus_indicator(shots.unfocused, shots.focused, shots.box), 1.5);
    }
}

// The slider's ring lies outside it, so it must follow the slider when the layout moves it.
TEST_F(FocusRingTest, SliderRingFollowsTheSliderAndLeavesWithTheFocus) {
    show_active();
    const Shots shots = tab_into(on(event_card_style, level_slider(0)));
    ASSERT_NE(shots.control, nullptr);
    ASSERT_TRUE(shots.control->hasFocus());

    renderer.render(on(event_card_style, level_slider(30)));
    // Nested boxes take a few turns of the loop to settle.
    for (int i = 0; i < 5; ++i) lay_out();
    const QRect moved(shots.control->mapTo(&host, QPoint(0, 0)), shots.control->size());
    ASSERT_EQ(moved, shots.box.translated(0, 30));
    const QImage focused = host.grab().toImage();
    shots.control->clearFocus();
    const QImage unfocused = host.grab().toImage();
    // Drawn at the new place while focused, and gone once the focus has left.
    EXPECT_GE(focus_indicator(unfocused, focused, moved), 1.5);
}

// A slider a click focused shows no ring, also once the keyboard has moved the focus before;
// Tab to it shows the ring again.
TEST_F(FocusRingTest, SliderFocusedByTheMouseShowsNoRing) {
    Element two = on(event_card_style, column({level_slider(0), level_slider(0)}));
    renderer.render(two);
    show_active();
    for (int i = 0; i < 5; ++i) lay_out();
    const QList<QSlider*> sliders = host.findChildren<QSlider*>();
    ASSERT_EQ(sliders.size(), 2);
    auto box = [&](QSlider* s) { return QRect(s->mapTo(&host, QPoint(0, 0)), s->size()); };
    const QImage unfocused = host.grab().toImage();
    struct Step {
        const char* name;
        std::function<void()> focus;
        QSlider* focused;
        bool ring;
    };
    const Step steps[] = {
        {"click, nothing typed yet", [&] { sliders[1]->setFocus(Qt::MouseFocusReason); },
         sliders[1], false},
        {"Shift+Tab", [&] { QTest::keyClick(sliders[1], Qt::Key_Backtab); }, sliders[0], true},
        {"click after the keyboard", [&] { sliders[1]->setFocus(Qt::MouseFocusReason); },
         sliders[1], false},
        {"Shift+Tab again", [&] { QTest::keyClick(sliders[1], Qt::Key_Backtab); }, sliders[0],
         true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.focus();
        ASSERT_TRUE(step.focused->hasFocus());
        const double shown = focus_indicator(unfocused, host.grab().toImage(), box(step.focused));
        if (step.ring) {
            EXPECT_GE(shown, 1.5);
        } else {
            EXPECT_EQ(shown, 0.0);
        }
    }
}

}  // namespace
}  // namespace talvora
