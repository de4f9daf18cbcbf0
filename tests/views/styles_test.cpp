/*
 * Checks a few entries of the style functions, each of which maps a button or input status to
 * colours. Each call builds the style for one status, and the test compares single fields against
 * the shared colour constants.
 */
#include <gtest/gtest.h>

#include "views/styles.h"

namespace talvora {
namespace {

TEST(Styles, ButtonStatesFollowTheTable) {
    EXPECT_EQ(primary_button(ButtonStatus::Disabled).background, COLOR_BORDER);
    EXPECT_EQ(primary_button(ButtonStatus::Disabled).text, COLOR_MUTED);
    const Rgba hovered = *primary_button(ButtonStatus::Hovered).background;
    // The hovered primary colour is computed from another colour, and its blue channel is expected
    // to go above 1. The expected value therefore requires that no clamp to the 0–1 range is
    // applied.
    EXPECT_NEAR(hovered.blue, 1.0373f, 1e-4f) << "not clamped";
    EXPECT_EQ(ghost_button(ButtonStatus::Disabled).background, Rgba::transparent());
    EXPECT_EQ(ghost_button(ButtonStatus::Disabled).text, COLOR_BORDER);
    EXPECT_EQ(nav_button_active(ButtonStatus::Hovered).background, COLOR_HOVER);
    EXPECT_EQ(nav_button_active(ButtonStatus::Active).background, COLOR_PRESSED);
    EXPECT_EQ(nav_button_inactive(ButtonStatus::Active).background, Rgba::transparent());
    EXPECT_EQ(nav_button_inactive(ButtonStatus::Pressed).text, COLOR_TEXT);
    EXPECT_EQ(input_style(InputStatus::Hovered).border.color, COLOR_MUTED);
    EXPECT_EQ(input_style(InputStatus::Focused).border.color, COLOR_PRIMARY);
    EXPECT_EQ(input_style(InputStatus::Active).border.color, COLOR_BORDER);
}

}  // namespace
}  // namespace talvora
