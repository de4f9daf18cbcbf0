#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/selectors.h"
#include "gui/element.h"
#include "json/json.h"
#include "widgets/chart/chart_data.h"

namespace talvora {

// The content of one result tab for the analysis answer. Never fails: a part of the answer
// that is missing or of the wrong kind shows its defaults or a short grey note.
Element result_tab_content(const Json& result, ResultTab tab);

// The tabs, each given only the part of the answer it shows.
Element overview_tab(const Json& summary);
Element violations_tab(const Json& evi_analysis);
Element entropy_tab(const Json& entropy);
Element change_points_tab(const Json& changepoints);
Element hurst_tab(const Json& hurst);
Element comparison_tab(const Json& divergence);

// Largest value first; bars of equal value keep their order.
void sort_bars_desc(std::vector<BarItem>& bars);

// A figure over its small grey label, in a card that shares its row's width equally.
Element metric_card(std::string_view label, std::string value);

}  // namespace talvora
