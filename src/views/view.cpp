/*
 * Builds the whole window's element tree from the app state on each call: a 40-px top bar above a
 * row holding a 56-px sidebar and a padded page area. The sidebar makes one button per NAV_ITEMS
 * entry. Each button sends Message::Navigate with its page and takes the active style when that
 * page equals app.page. view picks the page builder from app.page and decides whether the result
 * is wrapped in page_scroll; the Analysis page is passed on unwrapped.
 */
#include "views/view.h"

#include "app/boot.h"
#include "views/analysis/analysis_page.h"
#include "views/dashboard.h"
#include "views/settings.h"
#include "views/styles.h"

namespace talvora {

namespace {

// Icon-only entry: the glyph sits centred in a 20-px square, 18 px in from the left, and the
// button fills the sidebar's width. The glyph carries no words, so item.name becomes the
// accessible name. Being active (item.page == current) switches both the icon colour to white and
// the button style.
Element nav_button(const NavItem& item, Page current) {
    const bool active = item.page == current;
    Element icon = text(item.icon).with_size(16).with_color(active ? COLOR_WHITE : COLOR_MUTED);
    Element icon_box = container(std::move(icon))
                           .with_width(Length::fixed(20))
                           .with_height(Length::fixed(20))
                           .with_align_x(AlignX::Center)
                           .with_align_y(AlignY::Center);
    Element item_box = container(std::move(icon_box))
                           .with_width(Length::shrink())
                           .with_height(Length::fixed(40))
                           .with_padding(Padding{0, 0, 0, 18})
                           .with_align_x(AlignX::Left)
                           .with_align_y(AlignY::Center);
    return button(std::move(item_box), Message::Navigate{item.page})
        .with_width(Length::fill())
        .with_height(Length::shrink())
        .with_button_style(active ? nav_button_active : nav_button_inactive)
        .with_accessible_name(item.name);
}

// The WINDOW_TITLE text sits on the left and a fixed "Online" status with an 8-px dot on the
// right; the fill-width space between them pushes the status to the far edge. Nothing here reads
// the app state.
Element top_bar() {
    Element dot =
        container(space(Length::fixed(8), Length::fixed(8))).with_container_style(status_dot_style);
    Element status = row({std::move(dot), text("Online").with_size(11).with_color(COLOR_MUTED)})
                         .with_spacing(6)
                         .with_align_y(AlignY::Center);
    Element title_row = row({text(std::string(WINDOW_TITLE)).with_size(13).with_color(COLOR_TEXT),
                             space(Length::fill(), Length::shrink()), std::move(status)})
                            .with_width(Length::fill())
                            .with_height(Length::shrink())
                            .with_padding(Padding{0, 16, 0, 16})
                            .with_spacing(0)
                            .with_align_y(AlignY::Center);
    return container(std::move(title_row))
        .with_width(Length::fill())
        .with_height(Length::fixed(40))
        .with_align_x(AlignX::Left)
        .with_align_y(AlignY::Top)
        .with_container_style(top_bar_style);
}

// Buttons stack in NAV_ITEMS order with no spacing between them, starting 8 px below the top bar.
Element sidebar(Page current) {
    std::vector<Element> buttons;
    for (const NavItem& item : NAV_ITEMS) buttons.push_back(nav_button(item, current));
    Element nav = column(std::move(buttons)).with_padding(Padding{8, 0, 0, 0}).with_spacing(0);
    return container(std::move(nav))
        .with_width(Length::fixed(56))
        .with_height(Length::fill())
        .with_container_style(sidebar_style);
}

}  // namespace

Element page_scroll(Element page) {
    return scrollable(std::move(page));
}

Element view(const App& app) {
    Element page;
    // Dashboard scrolls only once an analysis result exists; Settings always scrolls.
    switch (app.page) {
        case Page::Dashboard:
            page = view_dashboard(app);
            if (app.analysis.analysis_result) page = page_scroll(std::move(page));
            break;
        case Page::Analysis:
            page = view_analysis(app.analysis, app.scenario);
            break;
        case Page::Settings:
            page = page_scroll(view_settings(app));
            break;
    }
    Element page_area = container(std::move(page))
                            .with_width(Length::fill())
                            .with_height(Length::fill())
                            .with_padding(Padding::all(24))
                            .with_align_x(AlignX::Left)
                            .with_align_y(AlignY::Top)
                            .with_container_style(page_area_style);
    // The sidebar receives app.page so that the matching entry draws as active.
    Element body = row({sidebar(app.page), std::move(page_area)})
                       .with_spacing(0)
                       .with_width(Length::fill())
                       .with_height(Length::fill());
    return column({top_bar(), std::move(body)})
        .with_width(Length::fill())
        .with_height(Length::fill())
        .with_spacing(0);
}

}  // namespace talvora
