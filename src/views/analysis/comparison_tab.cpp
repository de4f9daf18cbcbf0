/*
 * Shows the divergence metrics as a two-column table, one row for each listed key that holds a
 * number, in the fixed order of DIVERGENCE_ROWS, with values at four decimals; with no such key a
 * grey note is shown instead.
 */
#include "views/analysis/result_tab_content.h"
#include "views/parts.h"
#include "views/result_doc.h"
#include "views/styles.h"
#include "views/table.h"
#include "widgets/chart/number_text.h"

namespace talvora {

namespace {

struct DivergenceRow {
    std::string_view label;
    std::string_view key;
};

// The label shown and the key read for each row; members of the answer not named here are never
// shown.
constexpr DivergenceRow DIVERGENCE_ROWS[] = {
    {"Hellinger Distance", "hellinger"},
    {"Wasserstein Distance", "wasserstein"},
    {"MMD", "mmd"},
    {"Energy Distance", "energy"},
};

}  // namespace

Element comparison_tab(const Json& divergence) {
    std::vector<std::vector<std::string>> rows;
    for (const DivergenceRow& r : DIVERGENCE_ROWS) {
        // A missing or non-numeric member gives no row at all rather than a row with a default
        // value.
        if (const auto n = number_if_any(member(divergence, r.key))) {
            rows.push_back({std::string(r.label), fixed_decimals(*n, 4)});
        }
    }
    if (rows.empty()) return note_text("No comparison data available.", 12);
    // Portions 2 and 1 make the Metric column twice as wide as the Value column.
    const std::vector<TableColumn> columns = {{"Metric", Length::portion(2)},
                                              {"Value", Length::portion(1)}};
    return container(data_table(columns, rows))
        .with_height(Length::fixed(200))
        .with_container_style(card_style);
}

}  // namespace talvora
