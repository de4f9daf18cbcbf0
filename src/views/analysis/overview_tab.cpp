/*
 * Shows the analysis summary as seven metric cards in two rows: the asset count and three counts
 * in the first row, the crisis count and the two classifications in the second. Each card takes an
 * equal share of its row, so the four cards above are narrower than the three below.
 */
#include <string>

#include "views/analysis/result_tab_content.h"
#include "views/parts.h"
#include "views/result_doc.h"
#include "views/styles.h"

namespace talvora {

// The figure is drawn at 18 px over a 9 px grey caption.
Element metric_card(std::string_view label, std::string value) {
    Element figure = text(std::move(value)).with_size(18).with_color(COLOR_TEXT);
    Element caption = text(std::string(label)).with_size(9).with_color(COLOR_MUTED);
    return container(column({std::move(figure), std::move(caption)})
                         .with_spacing(2)
                         .with_padding(Padding::all(12)))
        .with_width(Length::portion(1))
        .with_container_style(card_style);
}

Element overview_tab(const Json& summary) {
    // Turns count_value of the named summary member into decimal text for a card.
    auto count = [&](std::string_view key) {
        return std::to_string(count_value(member(summary, key)));
    };
    // Assets is the length of the summary's assets array, not a stored count.
    Element first = row({metric_card("Assets", array_length_text(member(summary, "assets"))),
                         metric_card("Total Dates", count("total_dates")),
                         metric_card("Features", count("feature_count")),
                         metric_card("Violations", count("violation_count"))})
                        .with_spacing(8);
    Element second =
        row({metric_card("Crises", count("crisis_count")),
             metric_card("Entropy Regime", text_or_dash(member(summary, "entropy_regime"))),
             metric_card("Hurst", text_or_dash(member(summary, "hurst_classification")))})
            .with_spacing(8);
    return column({std::move(first), vertical_gap(8), std::move(second)}).with_spacing(0);
}

}  // namespace talvora
