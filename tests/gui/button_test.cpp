#include <QAbstractButton>
#include <QEnterEvent>
#include <QLabel>
#include <cstdlib>

#include "gui/qt/widget_button.h"
#include "gui_fixture.h"
#include "views/styles.h"

namespace talvora {
namespace {

// A nav button as the sidebar builds it: an icon with its own colour in boxes, plus a
// caption without a colour of its own, which takes the button's text colour.
Element nav_like(ButtonStyleFn style, std::optional<Message> on_press) {
    Element icon_box = container(text("I").with_size(16).with_color(COLOR_MUTED))
                           .with_width(Length::fixed(20))
                           .with_height(Length::fixed(20))
                           .with_align_x(AlignX::Center)
                           .with_align_y(AlignY::Center);
    Element content = row({std::move(icon_box), text("caption")});
    return button(std::move(content), std::move(on_press))
        .with_button_style(style)
        .with_width(Length::fixed(120));
}

class ButtonTest : public GuiTest {
  protected:
    ButtonWidget* the_button() { return host.findChild<ButtonWidget*>(); }
    QLabel* label(const QString& text) {
        for (QLabel* l : host.findChildren<QLabel*>()) {
            if (l->text() == text) return l;
        }
        return nullptr;
    }
    // The painted background, sampled in the button's padding where no content lies.
    QColor background() {
        const QImage image = host.grab().toImage();
        const QPoint corner = the_button()->mapTo(&host, QPoint(2, 2));
        return QColor(image.pixel(corner));
    }
    // The colour the label's glyphs are drawn in: of its pixels, the one farthest from the
    // background around it (a glyph's fully covered pixels).
    QColor drawn_text_colour(QLabel* l) {
        const QImage image = host.grab().toImage();
        const QRect area(l->mapTo(&host, QPoint(0, 0)), l->size());
        const QColor ground(image.pixel(area.topLeft()));
        auto distance = [&](const QColor& c) {
            return std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                   std::abs(c.blue() - ground.blue());
        };
        QColor best = ground;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c(image.pixel(x, y));
                if (distance(c) > distance(best)) best = c;
            }
        }
        return best;
    }
    void hover(bool on) {
        if (on) {
            QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
            QApplication::sendEvent(the_button(), &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(the_button(), &leave);
        }
    }
};

TEST_F(ButtonTest, ClickSendsTheMessageOfTheLatestTree) {
    renderer.render(nav_like(nav_button_inactive, navigate(Page::Analysis)));
    show_active();
    QTest::mouseClick(the_button(), Qt::LeftButton);
    renderer.render(nav_like(nav_button_inactive, navigate(Page::Settings)));
    QTest::mouseClick(the_button(), Qt::LeftButton);
    EXPECT_EQ(sent, (std::vector<Message>{navigate(Page::Analysis), navigate(Page::Settings)}));
}

TEST_F(ButtonTest, ClickOnTheContentPressesTheButton) {
    renderer.render(nav_like(nav_button_inactive, navigate(Page::Analysis)));
    show_active();
    QLabel* caption = label("caption");
    ASSERT_NE(caption, nullptr);
    const QPoint at = caption->mapTo(&host, caption->rect().center());
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_EQ(sent, std::vector<Message>{navigate(Page::Analysis)});
}

TEST_F(ButtonTest, ButtonWithoutMessageIsDisabledAndSendsNothing) {
    renderer.render(nav_like(primary_button, std::nullopt));
    show_active();
    EXPECT_FALSE(the_button()->isEnabled());
    QTest::mouseClick(the_button(), Qt::LeftButton);
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {},
                      the_button()->mapTo(&host, the_button()->rect().center()));
    EXPECT_TRUE(sent.empty());

    // Enabled again by the next tree, and disabled once more by the one after it.
    renderer.render(nav_like(primary_button, navigate(Page::Dashboard)));
    QTest::mouseClick(the_button(), Qt::LeftButton);
    renderer.render(nav_like(primary_button, std::nullopt));
    QTest::mouseClick(the_button(), Qt::LeftButton);
    EXPECT_EQ(sent, std::vector<Message>{navigate(Page::Dashboard)});
}

// What the button paints and lends its uncoloured texts in each status. The icon keeps its
// own colour throughout.
TEST_F(ButtonTest, LookFollowsTheStyleFunctionPerStatus) {
    struct Case {
        const char* name;
        ButtonStyleFn style;
        bool enabled;
        bool hovered;
        bool pressed;
        ButtonStatus status;
        QColor background;  // as painted over the host's own background
        QColor text;
    };
    const QColor host_background(0x10, 0x20, 0x30);
    const QColor white(0xFF, 0xFF, 0xFF);
    const QColor text_colour(0xE1, 0xE1, 0xE1);
    const QColor muted(0x99, 0x99, 0x99);
    const QColor hovered(0x38, 0x38, 0x38);
    const QColor pressed(0x2A, 0x2A, 0x2A);
    const Case cases[] = {
        {"inactive idle", nav_button_inactive, true, false, false, ButtonStatus::Active,
         host_background, muted},
        {"inactive hovered", nav_button_inactive, true, true, false, ButtonStatus::Hovered, hovered,
         text_colour},
        {"inactive pressed", nav_button_inactive, true, true, true, ButtonStatus::Pressed, pressed,
         text_colour},
        {"active idle", nav_button_active, true, false, false, ButtonStatus::Active, pressed,
         white},
        {"active hovered", nav_button_active, true, true, false, ButtonStatus::Hovered, hovered,
         white},
        {"active pressed", nav_button_active, true, true, true, ButtonStatus::Pressed, hovered,
         white},
        {"primary disabled, hovered", primary_button, false, true, false, ButtonStatus::Disabled,
         QColor(0x3E, 0x3E, 0x3E), muted},
        {"primary disabled, pressed", primary_button, false, true, true, ButtonStatus::Disabled,
         QColor(0x3E, 0x3E, 0x3E), muted},
        // Blue above 1 is clamped only where it reaches the toolkit.
        {"primary hovered", primary_button, true, true, false, ButtonStatus::Hovered,
         QColor::fromRgbF(0.0902f, 0.5186f, 1.0f), white},
    };
    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, host_background);
    host.setPalette(palette);
    host.setAutoFillBackground(true);
    show_active();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Message> on_press;
        if (c.enabled) on_press = navigate(Page::Dashboard);
        renderer.render(nav_like(c.style, on_press));
        lay_out();
        // Set both ways: the platform's pointer may rest over the new button.
        hover(c.hovered);
        if (c.pressed) QTest::mousePress(the_button(), Qt::LeftButton);
        EXPECT_EQ(the_button()->status(), c.status);
        const QColor painted = background();
        EXPECT_NEAR(painted.red(), c.background.red(), 1);
        EXPECT_NEAR(painted.green(), c.background.green(), 1);
        EXPECT_NEAR(painted.blue(), c.background.blue(), 1);
        EXPECT_EQ(label("caption")->palette().color(QPalette::WindowText), c.text);
        EXPECT_EQ(label("I")->palette().color(QPalette::WindowText), muted);
        // What is drawn, not only what the palette says: the icon stays muted in every status.
        EXPECT_EQ(drawn_text_colour(label("I")).rgb(), muted.rgb());
        EXPECT_EQ(drawn_text_colour(label("caption")).rgb(), c.text.rgb());
        if (c.pressed) QTest::mouseRelease(the_button(), Qt::LeftButton);
    }
    sent.clear();
}

}  // namespace
}  // namespace talvora
