/*
 * Shows the Hurst tab: the Hurst exponent at four decimals as a large figure over its
 * classification, coloured by that classification, and below them a line chart of the rolling
 * Hurst values labelled with their dates. Fewer than two rolling values give a grey note instead
 * of the chart.
 */
#include <memory>

#include "views/analysis/result_tab_content.h"
#include "views/parts.h"
#include "views/result_doc.h"
#include "views/styles.h"
#include "widgets/chart/line_chart.h"
#include "widgets/chart/number_text.h"

namespace talvora {

namespace {

// Case-sensitive on purpose, like the entropy regime.
Rgba classification_color(std::string_view classification) {
    // Any other text, including other spellings or case, gets the warning colour; the entropy
    // regime instead falls back to the success colour.
    if (classification == "persistent") return COLOR_SUCCESS;
    if (classification == "anti-persistent") return COLOR_DANGER;
    return COLOR_WARNING;
}

}  // namespace

Element hurst_tab(const Json& hurst) {
    const std::string classification = text_or_dash(member(hurst, "classification"));
    const Json& rolling = member(hurst, "rolling");
    std::vector<double> values = numbers_of(rolling, "hurst");

    Element figures =
        column(
            {text(fixed_decimals(number_value(member(hurst, "hurst")), 4))
                 .with_size(48)
                 .with_color(COLOR_TEXT),
             text(classification).with_size(13).with_color(classification_color(classification))})
            .with_spacing(4);

    // The labels are read from the rolling member itself, so moving the values into the series
    // does not affect them.
    Element chart = values.size() >= 2
                        ? canvas(std::make_shared<LineChart>(
                                     std::vector<LineSeries>{{"Rolling Hurst", std::move(values),
                                                              COLOR_PRIMARY, false}},
                                     date_labels(rolling)),
                                 Length::fill(), Length::fixed(200))
                        : note_text("Insufficient Hurst data for chart.", 12);
    return card(column({std::move(figures), vertical_gap(12), std::move(chart)})
                    .with_padding(Padding::all(12))
                    .with_spacing(0),
                0);
}

}  // namespace talvora
