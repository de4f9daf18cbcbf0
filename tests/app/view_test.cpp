/*
 * Tests the element tree that view(App) builds and the style functions it points to. Each test
 * builds a fresh App, sets its page or analysis result, calls view and walks children by fixed
 * indices. At the root, child 0 is the top bar and child 1 is the body row, which holds the
 * sidebar at 0 and the page area at 1. The nav buttons and the scrollable page are checked for
 * every page, and the button and input styles for each status.
 */
#include <gtest/gtest.h>

#include "views/styles.h"
#include "views/view.h"

namespace talvora {
namespace {

// Follows fixed child indices, so any reordering of the layout tree breaks every test that uses
// this helper.
const Element& sidebar_column(const Element& root) {
    // root column -> body row -> sidebar container -> nav column
    return root.children.at(1).children.at(0).children.at(0);
}

TEST(MainLayout, FrameSizes) {
    App app;
    Element root = view(app);
    ASSERT_EQ(root.kind, Element::Kind::Column);
    const Element& bar = root.children.at(0);
    EXPECT_EQ(bar.height, Length::fixed(40));
    EXPECT_EQ(bar.container_style, &top_bar_style);
    const Element& sidebar = root.children.at(1).children.at(0);
    EXPECT_EQ(sidebar.width, Length::fixed(56));
    const Element& page_area = root.children.at(1).children.at(1);
    EXPECT_EQ(page_area.padding, Padding::all(24));
    EXPECT_NE(find_text(bar, "Talvora"), nullptr);
    EXPECT_NE(find_text(bar, "Online"), nullptr);
}

TEST(MainLayout, ExactlyOneActiveNavButtonPerPage) {
    // A new App for each page keeps one iteration's page from leaking into the next.
    for (Page page : {Page::Dashboard, Page::Analysis, Page::Settings}) {
        App app;
        app.page = page;
        const Element root = view(app);
        const Element& nav = sidebar_column(root);
        ASSERT_EQ(nav.children.size(), 3u);
        const char* const names[] = {"Dashboard", "Analysis", "Settings"};
        for (std::size_t i = 0; i < 3; ++i) {
            const Element& b = nav.children[i];
            // Assumes NAV_ITEMS is in the same order as names: Dashboard, Analysis, Settings.
            const bool active = NAV_ITEMS[i].page == page;
            EXPECT_EQ(b.button_style, active ? &nav_button_active : &nav_button_inactive);
            // The ASSERT ends the test before on_press is dereferenced on the next line.
            ASSERT_TRUE(b.on_press) << "every nav button is enabled";
            EXPECT_EQ(*b.on_press, Message(Message::Navigate{NAV_ITEMS[i].page}));
            const Element* icon = find_text(b, NAV_ITEMS[i].icon);
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->text_color, active ? COLOR_WHITE : COLOR_MUTED);
            // The icon says nothing to a screen reader; the page's name does.
            EXPECT_EQ(accessible_name_of(b), names[i]);
        }
    }
}

TEST(MainLayout, SettingsScrollsDashboardEmptyStateDoesNot) {
    App app;
    auto page_element = [](const App& a) {
        return view(a).children.at(1).children.at(1).children.at(0);
    };
    // A default App shows the dashboard with no analysis result, which is not scrollable.
    EXPECT_NE(page_element(app).kind, Element::Kind::Scrollable);
    app.page = Page::Settings;
    EXPECT_EQ(page_element(app).kind, Element::Kind::Scrollable);
    app.page = Page::Dashboard;
    // Even an empty Json object counts as a result and makes the dashboard scrollable.
    app.analysis.analysis_result = Json::object();
    EXPECT_EQ(page_element(app).kind, Element::Kind::Scrollable);
}

TEST(Styles, ButtonStatesFollowTheTable) {
    EXPECT_EQ(primary_button(ButtonStatus::Disabled).background, COLOR_BORDER);
    EXPECT_EQ(primary_button(ButtonStatus::Disabled).text, COLOR_MUTED);
    const Rgba hovered = *primary_button(ButtonStatus::Hovered).background;
    // The hover colour's blue channel is expected above 1.0, so the derived colour is not clamped
    // to the 0 to 1 range.
    EXPECT_NEAR(hovered.blue, 1.0373f, 1e-4f) << "not clamped";
    EXPECT_EQ(ghost_button(ButtonStatus::Disabled).background, Rgba::transparent());
    EXPECT_EQ(ghost_button(ButtonStatus::Disabled).text, COLOR_BORDER);
    EXPECT_EQ(nav_button_active(ButtonStatus::Hovered).background, COLOR_HOVER);
    EXPECT_EQ(nav_button_active(ButtonStatus::Active).background, COLOR_PRESSED);
    EXPECT_EQ(nav_button_inactive(ButtonStatus::Active).background, Rgba::transparent());
    EXPECT_EQ(nav_button_inactive(ButtonStatus::Pressed).text, COLOR_TEXT);
    EXPECT_EQ(input_style(InputStatus::Hovered).border.color, COLOR_MUTED);
    EXPECT_EQ(input_style(InputStatus::Focused).border.color, COLOR_PRIMARY);
    // Active keeps the plain border colour, unlike Hovered and Focused.
    EXPECT_EQ(input_style(InputStatus::Active).border.color, COLOR_BORDER);
}

}  // namespace
}  // namespace talvora
