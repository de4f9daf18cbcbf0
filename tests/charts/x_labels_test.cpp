/*
 * Checks draw_x_labels. Labels are spread evenly across the plot width, from the left padding at x
 * 48 to 12 short of the right edge, and sit 20 above the bottom. Long lists are thinned to every
 * n-th label, but the last label is always painted. Each label is drawn as a 10-point muted text,
 * centred horizontally and top-aligned, and nothing else is drawn.
 */
#include "widgets/chart/x_labels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame_probe.h"
#include "widgets/chart/chart_colors.h"

namespace talvora {
namespace {

// Built by appending: GCC 12 warns falsely on "L" + std::to_string(i).
std::string label_text(std::size_t i) {
    std::string text = "L";
    text += std::to_string(i);
    return text;
}

std::vector<std::string> numbered_labels(std::size_t n) {
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < n; ++i) labels.push_back(label_text(i));
    return labels;
}

TEST(DrawXLabels, ThinsLongListsAndAlwaysKeepsTheLast) {
    struct Case {
        std::size_t count;
        std::vector<std::size_t> painted;
    };
    // Up to 7 labels are all painted. Beyond that a step is used: 12 labels gives every second one
    // plus 11, 30 gives every fifth plus 29, and 100 gives every sixteenth plus 99.
    const Case cases[] = {
        {0, {}},
        {1, {0}},
        {6, {0, 1, 2, 3, 4, 5}},
        {7, {0, 1, 2, 3, 4, 5, 6}},
        {12, {0, 2, 4, 6, 8, 10, 11}},
        {13, {0, 2, 4, 6, 8, 10, 12}},
        {30, {0, 5, 10, 15, 20, 25, 29}},
        {100, {0, 16, 32, 48, 64, 80, 96, 99}},
    };
    const float width = 660.0f;  // plot width 600
    const float height = 200.0f;
    for (const Case& c : cases) {
        Frame frame(width, height);
        draw_x_labels(frame, width, height, CHART_PADDING, numbered_labels(c.count));
        const auto texts = test::texts_of(frame);
        ASSERT_EQ(texts.size(), c.painted.size()) << c.count << " labels";
        // Labels are the only commands recorded, with no tick marks or lines.
        EXPECT_EQ(frame.commands().size(), texts.size());
        // With zero or one label, slots is 1 so the division stays finite, and a single label
        // lands at x 48. Example: for 30 labels, label 15 sits at 48 + 15/29 · 600.
        const float slots = static_cast<float>(c.count > 1 ? c.count - 1 : 1);
        for (std::size_t k = 0; k < texts.size(); ++k) {
            const std::size_t i = c.painted[k];
            EXPECT_EQ(texts[k].content, label_text(i));
            EXPECT_FLOAT_EQ(texts[k].position.x, 48.0f + static_cast<float>(i) / slots * 600.0f);
            // The label row is the frame height minus 20, so 180 here and 80 in the 100-high frame
            // below.
            EXPECT_FLOAT_EQ(texts[k].position.y, 180.0f);
        }
    }
}

TEST(DrawXLabels, TextLook) {
    Frame frame(300.0f, 100.0f);
    draw_x_labels(frame, 300.0f, 100.0f, CHART_PADDING, {"Jan", "Feb"});
    const auto texts = test::texts_of(frame);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].position, (Point{48.0f, 80.0f}));
    // A 300 wide frame gives a 240 plot, so two labels land at 48 and 48 + 240 = 288.
    EXPECT_EQ(texts[1].position, (Point{288.0f, 80.0f}));
    for (const TextItem& t : texts) {
        EXPECT_EQ(t.size, 10.0f);
        EXPECT_EQ(t.line_height, 1.2f);
        EXPECT_EQ(t.color, chart_colors::MUTED);
        EXPECT_EQ(t.align_x, TextAlignX::Center);
        EXPECT_EQ(t.align_y, TextAlignY::Top);
    }
}

}  // namespace
}  // namespace talvora
