#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "gui/qt/widget_text.h"
#include "gui_fixture.h"
#include "views/styles.h"

namespace talvora {
namespace {

constexpr Rgba kInk = Rgba::rgb8(0x00, 0x00, 0x00);

class TextTest : public GuiTest {
  protected:
    TextWidget* widget(const QString& content) {
        for (TextWidget* t : host.findChildren<TextWidget*>()) {
            if (t->text() == content) return t;
        }
        return nullptr;
    }

    // Renders the tree into the shown host, laid out.
    void show(Element root) {
        renderer.render(root);
        show_active();
        lay_out();
    }

    // The box around every pixel of w that differs from the host's background, in w's own
    // coordinates; none when nothing is drawn.
    std::optional<QRect> ink(TextWidget* w) {
        const QImage image = host.grab().toImage();
        const QColor ground = host.palette().color(QPalette::Window);
        const QPoint origin = w->mapTo(&host, QPoint(0, 0));
        QRect box;
        for (int y = 0; y < w->height(); ++y) {
            for (int x = 0; x < w->width(); ++x) {
                const QColor c(image.pixel(origin + QPoint(x, y)));
                const int distance = std::abs(c.red() - ground.red()) +
                                     std::abs(c.green() - ground.green()) +
                                     std::abs(c.blue() - ground.blue());
                if (distance > 60) box |= QRect(x, y, 1, 1);
            }
        }
        if (box.isNull()) return std::nullopt;
        return box;
    }

    // Where the baseline of a text's first line sits below its line box's top.
    static double baseline_in_box(const TextWidget* w) {
        const QFontMetricsF m(w->font());
        return (w->line_height() - (m.ascent() + m.descent())) / 2.0 + m.ascent();
    }
};

TEST_F(TextTest, LinesAreOnePointThreeTimesTheSizeTallRoundedUp) {
    struct Case {
        float size;
        std::string content;
        int height;
    };
    // 16.9, 14.3 and 62.4 round up; 3 x 13.0 must not become 40 through float error.
    const Case cases[] = {
        {13, "Talvora", 17}, {11, "Online", 15}, {10, "one\ntwo\nthree", 39}, {24, "x\ny", 63}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        // One renderer throughout: a changed size must reach the widget it already has.
        show(text(c.content).with_size(c.size));
        auto* w = dynamic_cast<TextWidget*>(renderer.root_widget());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->font().pixelSize(), static_cast<int>(c.size));
        EXPECT_EQ(w->sizeHint().height(), c.height);
        EXPECT_EQ(w->height(), c.height);
    }
}

TEST_F(TextTest, ShrinkWidthIsTheLongestLineAndMarkupStaysLiteral) {
    struct Case {
        std::string content;
        QString longest;
    };
    const Case cases[] = {{"<b>bold</b> &amp; <br>", "<b>bold</b> &amp; <br>"},
                          {"short\na much longer line\nmid", "a much longer line"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        show(column({text(c.content).with_size(14)}));
        TextWidget* w = widget(QString::fromStdString(c.content));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->textFormat(), Qt::PlainText);
        const int expected =
            static_cast<int>(std::ceil(QFontMetricsF(w->font()).horizontalAdvance(c.longest)));
        EXPECT_NEAR(w->sizeHint().width(), expected, 1);
        EXPECT_NEAR(w->width(), expected, 1);
    }

    // The tags are drawn as characters: the ink runs far past where "bold" alone would end.
    show(text("<b>bold</b>").with_size(20).with_color(kInk));
    TextWidget* w = widget("<b>bold</b>");
    ASSERT_NE(w, nullptr);
    const auto drawn = ink(w);
    ASSERT_TRUE(drawn.has_value());
    EXPECT_GT(drawn->width(), 2 * QFontMetricsF(w->font()).horizontalAdvance("bold"));
}

TEST_F(TextTest, WrappedLinesStackInWholeLineBoxes) {
    renderer.render(text("probe").with_size(10));
    const QFontMetricsF m(static_cast<TextWidget*>(renderer.root_widget())->font());
    // Room for one word a line: the three lines are then the same word, drawn alike.
    const int width = static_cast<int>(std::ceil(m.horizontalAdvance("alpha"))) + 2;
    ASSERT_LT(width, m.horizontalAdvance("alpha alpha"));

    show(column({text("alpha alpha alpha").with_size(10).with_color(kInk),
                 text("after").with_size(10)})
             .with_width(Length::fixed(width)));
    TextWidget* w = widget("alpha alpha alpha");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->hasHeightForWidth());
    EXPECT_EQ(w->heightForWidth(width), 39);
    EXPECT_EQ(w->height(), 39);
    EXPECT_EQ(widget("after")->y(), 39) << "the next text starts right under the third line";

    // Line boxes of 13 px repeat the first one pixel for pixel: no line's ink spills into
    // its neighbour's box, and the pitch is exactly the line height.
    const QImage image = host.grab().toImage();
    const QPoint origin = w->mapTo(&host, QPoint(0, 0));
    auto at = [&](int x, int y) { return image.pixel(origin + QPoint(x, y)); };
    const auto drawn = ink(w);
    ASSERT_TRUE(drawn.has_value());
    EXPECT_GE(drawn->top(), 0);
    EXPECT_GT(drawn->height(), 26) << "ink in all three boxes";
    for (int y = 0; y < 13; ++y) {
        for (int x = 0; x < w->width(); ++x) {
            ASSERT_EQ(at(x, y), at(x, y + 13)) << x << "," << y;
            ASSERT_EQ(at(x, y), at(x, y + 26)) << x << "," << y;
        }
    }
}

TEST_F(TextTest, GlyphsSitOnTheBaselineOfTheAlignedLineBox) {
    struct Case {
        AlignX x;
        AlignY y;
        double share_x;
        double share_y;
    };
    const Case cases[] = {{AlignX::Left, AlignY::Top, 0.0, 0.0},
                          {AlignX::Center, AlignY::Center, 0.5, 0.5},
                          {AlignX::Right, AlignY::Bottom, 1.0, 1.0},
                          {AlignX::Right, AlignY::Top, 1.0, 0.0}};
    constexpr int kWidth = 200;
    constexpr int kHeight = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "share " << c.share_x << ", " << c.share_y);
        // Large enough that half the leading is clearly more than a pixel.
        show(text("H")
                 .with_size(40)
                 .with_color(kInk)
                 .with_align_x(c.x)
                 .with_align_y(c.y)
                 .with_width(Length::fixed(kWidth))
                 .with_height(Length::fixed(kHeight)));
        TextWidget* w = widget("H");
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->size(), QSize(kWidth, kHeight));
        const double advance = QFontMetricsF(w->font()).horizontalAdvance("H");
        const double box_x = c.share_x * (kWidth - advance);
        const double box_y = c.share_y * (kHeight - w->line_height());
        const auto drawn = ink(w);
        ASSERT_TRUE(drawn.has_value());
        // 'H' has no descender: its ink ends on the baseline, and it keeps inside its advance.
        EXPECT_NEAR(drawn->bottom() + 1, box_y + baseline_in_box(w), 1.0);
        EXPECT_GE(drawn->left(), box_x - 1.0);
        EXPECT_LE(drawn->right() + 1, box_x + advance + 1.0);
        EXPECT_GE(drawn->top(), box_y);
    }
}

TEST_F(TextTest, OwnColourWinsOverTheContainersAndIsDrawn) {
    constexpr Rgba kOwn = Rgba::rgb8(0xFF, 0x45, 0x3A);
    show(container(column({text("O").with_size(24).with_color(kOwn), text("I").with_size(24)}))
             .with_container_style(card_style)
             .with_padding(Padding::all(4)));
    const QImage image = host.grab().toImage();
    // A glyph's fully covered pixels carry the drawn colour; they are the farthest from the
    // card's background.
    auto strongest = [&](TextWidget* w) {
        const QPoint origin = w->mapTo(&host, QPoint(0, 0));
        const QColor ground(image.pixel(origin));
        auto distance = [&](const QColor& c) {
            return std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                   std::abs(c.blue() - ground.blue());
        };
        QColor best = ground;
        for (int y = 0; y < w->height(); ++y) {
            for (int x = 0; x < w->width(); ++x) {
                const QColor c(image.pixel(origin + QPoint(x, y)));
                if (distance(c) > distance(best)) best = c;
            }
        }
        return best;
    };
    EXPECT_EQ(strongest(widget("O")), QColor(0xFF, 0x45, 0x3A));
    EXPECT_EQ(strongest(widget("I")), QColor(0xE1, 0xE1, 0xE1));
}

}  // namespace
}  // namespace talvora
