#include <QtTest/qtestspontaneevent.h>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QWheelEvent>
#include <functional>

#include "gui/qt/widget_slider.h"
#include "gui_fixture.h"

namespace talvora {
namespace {

Message severity(float v) {
    return Message{Message::SetEventSeverity{0, v}};
}

Element severity_slider(float value) {
    return slider(0.0f, 2.0f, value, 0.01f, severity).with_width(Length::fixed(200));
}

TEST(SliderScale, MapsValuesToPositionsAndBack) {
    struct Case {
        SliderScale scale;
        int steps;
        float value;
        int position;
        float back;  // the value at that position
    };
    const Case cases[] = {
        {{0.0f, 1.0f, 0.1f}, 10, 0.5f, 5, 0.5f},
        {{0.0f, 2.0f, 0.01f}, 200, 1.234f, 123, 1.23f},
        {{-1.0f, 1.0f, 0.5f}, 4, -0.3f, 1, -0.5f},
        // A last step shorter than the others reaches max itself.
        {{0.0f, 1.0f, 0.3f}, 4, 1.0f, 4, 1.0f},
        {{0.0f, 1.0f, 0.3f}, 4, 0.62f, 2, 0.6f},
        // Values outside the range sit at its ends.
        {{0.0f, 1.0f, 0.1f}, 10, -5.0f, 0, 0.0f},
        {{0.0f, 1.0f, 0.1f}, 10, 7.0f, 10, 1.0f},
        {{0.0f, 1.0f, 0.1f}, 10, std::nanf(""), 0, 0.0f},
        // Degenerate ranges and steps give a usable slider without dividing by zero.
        {{1.0f, 1.0f, 0.1f}, 0, 1.0f, 0, 1.0f},
        {{2.0f, 1.0f, 0.1f}, 0, 1.5f, 0, 2.0f},
        {{0.0f, 1.0f, 0.0f}, 1, 0.9f, 1, 1.0f},
        {{0.0f, 1.0f, -0.1f}, 1, 0.2f, 0, 0.0f},
        {{0.0f, 1e30f, 1e-30f}, 1'000'000, 0.0f, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.scale.min << ".." << c.scale.max << " step "
                                          << c.scale.step << " value " << c.value);
        EXPECT_EQ(c.scale.steps(), c.steps);
        EXPECT_EQ(c.scale.position_of(c.value), c.position);
        EXPECT_FLOAT_EQ(c.scale.value_at(c.position), c.back);
    }
}

using SliderTest = GuiTest;

TEST_F(SliderTest, SendsTheMappedValueOnlyWhenTheUserMovesIt) {
    renderer.render(severity_slider(0.5f));
    show_active();
    auto* widget = host.findChild<QSlider*>();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->value(), 50);

    renderer.render(severity_slider(1.5f));
    EXPECT_EQ(widget->value(), 150);
    EXPECT_TRUE(sent.empty()) << "a value written by the program is no move";

    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_Right);
    ASSERT_EQ(sent.size(), 1u);
    const auto& first = std::get<Message::SetEventSeverity>(sent[0].value);
    EXPECT_FLOAT_EQ(static_cast<float>(first.value), 1.51f);

    // The state did not take the move: the slider goes back to the state's value.
    renderer.render(severity_slider(1.5f));
    EXPECT_EQ(widget->value(), 150);

    QTest::keyClick(widget, Qt::Key_End);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(std::get<Message::SetEventSeverity>(sent[1].value).value, 2.0);

    // A move that does not change the position sends nothing.
    renderer.render(severity_slider(2.0f));
    QTest::keyClick(widget, Qt::Key_Right);
    EXPECT_EQ(sent.size(), 2u);
}

// Home and End reach both ends of the scale, whatever scale the slider is built with first:
// 0..1 in steps of 0.01 is the one the sliders start with, and the pages' own.
TEST_F(SliderTest, HomeAndEndReachBothEndsOfTheScale) {
    struct Case {
        float min;
        float max;
        float step;
        int positions;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0.01f, 100}, {0.0f, 2.0f, 0.01f, 200}, {-1.0f, 1.0f, 0.5f, 4}};
    show_active();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max << " step " << c.step);
        renderer.render(slider(c.min, c.max, (c.min + c.max) / 2, c.step, severity));
        flush_deletes();
        auto* widget = host.findChild<QSlider*>();
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->maximum() - widget->minimum(), c.positions);
        widget->setFocus();
        sent.clear();
        QTest::keyClick(widget, Qt::Key_End);
        QTest::keyClick(widget, Qt::Key_Home);
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(std::get<Message::SetEventSeverity>(sent[0].value).value, c.max);
        EXPECT_EQ(std::get<Message::SetEventSeverity>(sent[1].value).value, c.min);
        renderer.render(space(Length::fixed(1), Length::fixed(1)));
        flush_deletes();
    }
}

TEST_F(SliderTest, DraggingSendsEachNewPosition) {
    renderer.render(severity_slider(0.0f));
    show_active();
    auto* widget = host.findChild<QSlider*>();
    widget->setSliderDown(true);
    widget->setSliderPosition(10);
    widget->setSliderPosition(10);
    widget->setSliderPosition(25);
    widget->setSliderDown(false);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FLOAT_EQ(static_cast<float>(std::get<Message::SetEventSeverity>(sent[0].value).value),
                    0.1f);
    EXPECT_FLOAT_EQ(static_cast<float>(std::get<Message::SetEventSeverity>(sent[1].value).value),
                    0.25f);
}

// Two sliders at the top of a scrolling list far taller than the room it gets, as the event
// cards are.
class SliderWheelTest : public GuiTest {
  protected:
    void SetUp() override {
        reset();
        show_active();
        lay_out();
        const auto found = host.findChildren<SliderInput*>();
        ASSERT_EQ(found.size(), 2);
        first = found[0];
        second = found[1];
        scroll = host.findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0);
    }

    // Back to the page as first shown: sliders at the state's value, the focus on the host,
    // the list at its top.
    void reset() {
        renderer.render(column({scrollable(column({severity_slider(1.0f), severity_slider(1.0f),
                                                   space(Length::fill(), Length::fixed(900))})
                                               .with_width(Length::fill()))})
                            .with_width(Length::fill())
                            .with_height(Length::fill()));
        host.setFocus();
        if (scroll != nullptr) scroll->verticalScrollBar()->setValue(0);
        sent.clear();
    }

    // One notch towards the user over the slider, delivered as the window system does: the
    // window picks the widget under the pointer, and what it ignores goes on to its parents.
    // Only a spontaneous event travels up; a sent one stops at the first widget.
    void wheel_down_over(QWidget* widget) {
        const QPoint at = widget->mapTo(&host, widget->rect().center());
        QWheelEvent event(at, host.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(host.windowHandle(), &event);
    }

    int scrolled() const { return scroll->verticalScrollBar()->value(); }

    SliderInput* first = nullptr;
    SliderInput* second = nullptr;
    QScrollArea* scroll = nullptr;
};

TEST_F(SliderWheelTest, WheelOverAnUnfocusedSliderScrollsTheArea) {
    struct Case {
        const char* focus;
        std::function<void()> give_focus;
    };
    const Case cases[] = {
        {"the page", [] {}},
        {"another slider", [this] { second->setFocus(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        reset();
        c.give_focus();
        ASSERT_FALSE(first->hasFocus());

        wheel_down_over(first);
        EXPECT_TRUE(sent.empty());
        EXPECT_EQ(first->value(), 100);
        EXPECT_GT(scrolled(), 0) << "the wheel went no further than the slider";
        EXPECT_FALSE(first->hasFocus()) << "the wheel itself gave the slider the focus";
    }
}

TEST_F(SliderWheelTest, WheelMovesTheSliderTheUserFocused) {
    struct Case {
        const char* how;
        std::function<void()> focus;
    };
    const Case cases[] = {
        {"click", [this] { QTest::mouseClick(first, Qt::LeftButton); }},
        {"Tab", [this] { QTest::keyClick(&host, Qt::Key_Tab); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        reset();
        c.focus();
        EXPECT_TRUE(first->hasFocus());
        // A click on the handle may itself move it a step; only the wheel counts here.
        sent.clear();

        wheel_down_over(first);
        EXPECT_EQ(sent.size(), 1u);
        if (!sent.empty()) {
            EXPECT_LT(std::get<Message::SetEventSeverity>(sent[0].value).value, 1.0);
        }
        EXPECT_EQ(scrolled(), 0) << "the slider took the wheel, the area must not scroll";
    }
}

}  // namespace
}  // namespace talvora
