/*
 * Shows the entropy tab: the normalized entropy as a large figure above its regime name, which is
 * coloured by the regime, with the second-order Renyi entropy beside them, and below that an area
 * chart of the entropy series labelled with its dates. The chart needs two or more values; with
 * fewer a grey note stands in its place.
 */
#include <memory>

#include "views/analysis/result_tab_content.h"
#include "views/parts.h"
#include "views/result_doc.h"
#include "views/styles.h"
#include "widgets/chart/area_chart.h"
#include "widgets/chart/number_text.h"

namespace talvora {

namespace {

// Case-sensitive on purpose: only the service's own words pick a warning colour.
Rgba regime_color(std::string_view regime) {
    // Any other text, including case variants such as "Chaotic", gets the success colour.
    if (regime == "transitional") return COLOR_WARNING;
    if (regime == "chaotic") return COLOR_DANGER;
    return COLOR_SUCCESS;
}

}  // namespace

Element entropy_tab(const Json& entropy) {
    const std::string regime = text_or_dash(member(entropy, "regime"));
    const Json& series = member(entropy, "series");
    std::vector<double> values = numbers_of(series, "entropy");

    // Three decimals, so a normalized value such as 0.81234 shows as 0.812.
    Element figures = column({text(fixed_decimals(number_value(member(entropy, "normalized")), 3))
                                  .with_size(36)
                                  .with_color(COLOR_TEXT),
                              text(regime).with_size(12).with_color(regime_color(regime))})
                          .with_spacing(4);
    Element renyi =
        text("Renyi H\u2082: " + fixed_decimals(number_value(member(entropy, "renyi_2")), 3))
            .with_size(13)
            .with_color(COLOR_MUTED);
    Element figures_row = row({std::move(figures), horizontal_gap(24), std::move(renyi)})
                              .with_spacing(0)
                              .with_align_y(AlignY::Center);

    // The values are moved into the chart series, but the labels are read again from the series
    // member itself, so the move does not affect them.
    Element chart =
        values.size() >= 2
            ? canvas(std::make_shared<AreaChart>(
                         std::vector<AreaSeries>{{"Entropy", std::move(values), COLOR_PRIMARY}},
                         date_labels(series)),
                     Length::fill(), Length::fixed(200))
            : note_text("Insufficient entropy data for chart.", 12);
    return card(column({std::move(figures_row), vertical_gap(12), std::move(chart)})
                    .with_padding(Padding::all(12))
                    .with_spacing(0),
                0);
}

}  // namespace talvora
