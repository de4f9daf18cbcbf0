#include <QSlider>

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

}  // namespace
}  // namespace talvora
