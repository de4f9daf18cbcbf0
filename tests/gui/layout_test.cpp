/*
 * Checks how the renderer sizes and places widgets for fill, portion, fixed and shrink lengths,
 * padding, spacing, alignment, scrolling and wrapped text inside the fixture's 400 x 300 host.
 * Each test builds an element tree, renders it, forces a layout pass and compares the rectangles
 * of the leaf widgets. The leaves are gathered by walking each widget's layout in item order and
 * mapping every leaf's origin into the root widget's coordinates, so a rectangle's index in the
 * result is its leaf's position in the tree.
 */
#include <QScrollArea>
#include <QScrollBar>

#include "gui/qt/widget_box.h"
#include "gui_fixture.h"

namespace talvora {
namespace {

// A Space of the given lengths, found again by its place in the tree.
Element block(Length width, Length height) {
    return space(width, height);
}

// Adds leaf geometry collection to the shared host fixture, so tests compare plain rectangles
// instead of walking widgets themselves.
class LayoutTest : public GuiTest {
  protected:
    // Renders root into a 400 x 300 host and returns the geometry of each leaf, in tree order,
    // relative to the root widget.
    std::vector<QRect> leaves(const Element& root) {
        renderer.render(root);
        // Only the first call in a test shows and activates the host; later calls, as in the
        // alignment loop, render into the window already shown.
        if (!host.isVisible()) show_active();
        // Without this forced pass, geometry would be read before the layout requests posted by
        // the render had run.
        lay_out();
        std::vector<QRect> rects;
        collect(renderer.root_widget(), rects);
        return rects;
    }

  private:
    // A widget without a layout counts as one leaf. A widget with a layout is walked through its
    // items in index order, and items that hold no widget, such as spacers, add nothing.
    void collect(QWidget* w, std::vector<QRect>& rects) {
        const QLayout* layout = w->layout();
        if (layout == nullptr) {
            // mapTo adds up every parent offset up to the root, so nested padding and spacing show
            // up as positions inside the root widget.
            rects.push_back(QRect(w->mapTo(renderer.root_widget(), QPoint(0, 0)), w->size()));
            return;
        }
        for (int i = 0; i < layout->count(); ++i) {
            if (QWidget* child = layout->itemAt(i)->widget()) collect(child, rects);
        }
    }
};

// Portions 1 and 3 split the 400 px row into 400 * 1/4 = 100 and 400 * 3/4 = 300, and the fill
// height stretches the block to the host's full 300 px.
TEST_F(LayoutTest, FillPortionsShareTheRoomExactly) {
    // The wide unwrapped text's own size must not tip the shares.
    Element wide =
        text("a caption far wider than a quarter of the row").with_width(Length::portion(1));
    wide.wrap = false;
    const auto rects = leaves(row({std::move(wide), block(Length::portion(3), Length::fill())})
                                  .with_height(Length::fill()));
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].x(), 0);
    EXPECT_EQ(rects[0].width(), 100);
    EXPECT_EQ(rects[1], QRect(100, 0, 300, 300));
}

// The fixed 40 px block leaves 300 - 40 = 260 px for the filling row. Inside that row, the fixed
// 56 px block leaves 400 - 56 = 344 px for the filling block, which starts at x = 56.
TEST_F(LayoutTest, FixedAndShrinkTakeTheirSizeAndFillTakesTheRest) {
    const auto rects = leaves(column({block(Length::fill(), Length::fixed(40)),
                                      row({block(Length::fixed(56), Length::fill()),
                                           block(Length::fill(), Length::fill())})
                                          .with_height(Length::fill())})
                                  .with_height(Length::fill()));
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0], QRect(0, 0, 400, 40));
    EXPECT_EQ(rects[1], QRect(0, 40, 56, 260));
    EXPECT_EQ(rects[2], QRect(56, 40, 344, 260));
}

// The results show that the first padding field acts as the top and the fourth as the left. The
// second block starts at 1 + 10 + 5 spacing = 16, and neither block is stretched to the column's
// width.
TEST_F(LayoutTest, ChildrenThatDoNotFillArePackedAtTheStart) {
    const auto rects = leaves(column({block(Length::fixed(30), Length::fixed(10)),
                                      block(Length::fixed(50), Length::fixed(20))})
                                  .with_width(Length::fill())
                                  .with_height(Length::fill())
                                  .with_padding(Padding{1, 2, 3, 4})
                                  .with_spacing(5));
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0], QRect(4, 1, 30, 10));
    EXPECT_EQ(rects[1], QRect(4, 16, 50, 20));
}

// A 20 px block in a 100 px box has 80 px of free room on each axis: center puts it at 80 / 2 =
// 40, and right or bottom put it at 80.
TEST_F(LayoutTest, AlignmentPlacesContentThatDoesNotFill) {
    struct Case {
        AlignX x;
        AlignY y;
        QPoint at;
    };
    const Case cases[] = {
        {AlignX::Left, AlignY::Top, {0, 0}},
        {AlignX::Center, AlignY::Center, {40, 40}},
        {AlignX::Right, AlignY::Bottom, {80, 80}},
    };
    for (const Case& c : cases) {
        const auto rects = leaves(container(block(Length::fixed(20), Length::fixed(20)))
                                      .with_width(Length::fixed(100))
                                      .with_height(Length::fixed(100))
                                      .with_align_x(c.x)
                                      .with_align_y(c.y));
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(rects[0], QRect(c.at, QSize(20, 20)));
    }
    // In a row, the row's vertical alignment places children against each other.
    const auto rects = leaves(row({block(Length::fixed(10), Length::fixed(40)),
                                   block(Length::fixed(10), Length::fixed(8))})
                                  .with_align_y(AlignY::Center));
    ASSERT_EQ(rects.size(), 2u);
    // The taller block sets the row's height at 40, so the 8 px block is centred at (40 - 8) / 2 =
    // 16, just after the first block's 10 px width.
    EXPECT_EQ(rects[1], QRect(10, 16, 10, 8));
}

// The tree keeps its shape while the first width changes, so the reused widget must be resized:
// fixed gives 50, fill splits 400 with the other fill for 200, and an empty space that shrinks
// gets 0.
TEST_F(LayoutTest, LengthChangesAreWrittenBack) {
    auto tree = [](Length width) {
        return row({block(width, Length::fixed(10)), block(Length::fill(), Length::fixed(10))});
    };
    EXPECT_EQ(leaves(tree(Length::fixed(50)))[0].width(), 50);
    EXPECT_EQ(leaves(tree(Length::fill()))[0].width(), 200);
    EXPECT_EQ(leaves(tree(Length::shrink()))[0].width(), 0);
}

// 100 px of content fits in the 300 px host, so the scroll area stays at its content height. 1000
// px of content caps it at 300 and gives a scroll range of 1000 - 300 = 700.
TEST_F(LayoutTest, ScrollableTakesItsContentHeightUpToTheRoomAndScrollsBeyond) {
    auto page = [](float content_height) {
        return column({scrollable(column({block(Length::fill(), Length::fixed(content_height))})
                                      .with_width(Length::fill()))})
            .with_width(Length::fill())
            .with_height(Length::fill());
    };
    renderer.render(page(100));
    show_active();
    lay_out();
    auto* scroll = host.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->height(), 100);
    EXPECT_EQ(scroll->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(scroll->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    renderer.render(page(1000));
    lay_out();
    // The second render must reuse the same scroll area rather than replace it.
    EXPECT_EQ(host.findChild<QScrollArea*>(), scroll);
    EXPECT_EQ(scroll->height(), 300);
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 700);
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    EXPECT_EQ(scroll->verticalScrollBar()->width(), 10);
}

// A wrapped text inside boxes that shrink: every box around it grows to the text's height at
// the width it gets, rather than stopping at the one-line height of its size hint.
TEST_F(LayoutTest, BoxesAroundWrappedTextTakeItsHeightForTheirWidth) {
    const std::string words = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda";
    // The words cannot fit on one line of 150 - 2 * 6 px. The checks treat 13 px as the height of
    // one line box of this 10 px text.
    const auto rects =
        leaves(column({container(row({text(words).with_size(10)})).with_padding(Padding::all(6)),
                       block(Length::fixed(10), Length::fixed(10))})
                   .with_width(Length::fixed(150))
                   .with_height(Length::fill()));
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_LE(rects[0].right(), 150 - 6);
    EXPECT_GE(rects[0].height(), 2 * 13) << "the text wraps onto more than one line";
    EXPECT_EQ(rects[0].height() % 13, 0) << "whole line boxes";
    // bottom() is inclusive, so bottom() + 1 is the first row below the text, and the container's
    // 6 px bottom padding comes before the next block.
    EXPECT_EQ(rects[1].y(), rects[0].bottom() + 1 + 6) << "the next block starts under it";
}

}  // namespace
}  // namespace talvora
