#pragma once

#include "app/state.h"
#include "gui/element.h"

namespace talvora {

struct NavItem {
    const char* icon;
    Page page;
    const char* name;  // what a screen reader says: the icon alone says nothing
};

// The sidebar's entries, top to bottom.
inline constexpr NavItem NAV_ITEMS[] = {
    {"\u25A6", Page::Dashboard, "Dashboard"},
    {"\u2587", Page::Analysis, "Analysis"},
    {"\u2699", Page::Settings, "Settings"},
};

// The whole window: top bar, sidebar and the page the state selects.
Element view(const App& app);

// The vertical scroll area that pages taller than the page area scroll in.
Element page_scroll(Element page);

}  // namespace talvora
