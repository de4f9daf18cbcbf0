/*
 * Checks the frame that view puts around every page: a top bar, a sidebar of navigation buttons
 * and a padded page area. Each part is found by its container style. The tests check frame sizes,
 * that exactly one nav button is active for the current page along with the accessible name of
 * each button, and which page states place their content in a scroll area.
 */
#include <gtest/gtest.h>

#include "element_search.h"
#include "views/styles.h"
#include "views/view.h"

namespace talvora {
namespace {

// A nav button is recognised by emitting a Navigate message, not by its label, because its visible
// text is an icon.
bool is_nav_button(const Element& e) {
    return e.kind == Element::Kind::Button && e.on_press &&
           std::holds_alternative<Message::Navigate>(e.on_press->value);
}

TEST(MainLayout, FrameSizes) {
    App app;
    Element root = view(app);
    ASSERT_EQ(root.kind, Element::Kind::Column);
    const Element* bar = find_container(root, top_bar_style);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->height, Length::fixed(40));
    EXPECT_EQ(bar->container_style, &top_bar_style);
    const Element* sidebar = find_container(root, sidebar_style);
    ASSERT_NE(sidebar, nullptr);
    EXPECT_EQ(sidebar->width, Length::fixed(56));
    const Element* page_area = find_container(root, page_area_style);
    ASSERT_NE(page_area, nullptr);
    EXPECT_EQ(page_area->padding, Padding::all(24));
    EXPECT_NE(find_text(*bar, "Talvora"), nullptr);
    EXPECT_NE(find_text(*bar, "Online"), nullptr);
}

TEST(MainLayout, ExactlyOneActiveNavButtonPerPage) {
    // Each page is tested in turn. For each one, the sidebar must list the three nav buttons in
    // NAV_ITEMS order.
    for (Page page : {Page::Dashboard, Page::Analysis, Page::Settings}) {
        App app;
        app.page = page;
        const Element root = view(app);
        const Element* sidebar = find_container(root, sidebar_style);
        ASSERT_NE(sidebar, nullptr);
        // Top to bottom, as they are laid out.
        const std::vector<const Element*> nav = find_all(*sidebar, is_nav_button);
        ASSERT_EQ(nav.size(), 3u);
        const char* const names[] = {"Dashboard", "Analysis", "Settings"};
        for (std::size_t i = 0; i < 3; ++i) {
            const Element& b = *nav[i];
            // Only the button whose item matches the current page gets the active style and the
            // white icon. The other two are inactive and muted, but they stay pressable.
            const bool active = NAV_ITEMS[i].page == page;
            EXPECT_EQ(b.button_style, active ? &nav_button_active : &nav_button_inactive);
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
    // The page scrolls when a scroll area holds its title.
    auto scrolls = [](const App& a, const char* title) {
        const Element root = view(a);
        return find_first(root, [title](const Element& e) {
                   return e.kind == Element::Kind::Scrollable && find_text(e, title) != nullptr;
               }) != nullptr;
    };
    EXPECT_FALSE(scrolls(app, "Dashboard"));
    app.page = Page::Settings;
    EXPECT_TRUE(scrolls(app, "Settings"));
    app.page = Page::Dashboard;
    // Setting the analysis result to an empty object is enough to switch the dashboard from its
    // non-scrolling empty state to a scrolling layout, so only the presence of a result is tested,
    // not its contents.
    app.analysis.analysis_result = Json::object();
    EXPECT_TRUE(scrolls(app, "Dashboard"));
}

}  // namespace
}  // namespace talvora
