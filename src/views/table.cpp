/*
 * Builds a data table from column specs and rows of strings. A raised header row sits over the
 * rows, which are placed in a scrollable column, and each cell takes its column's width so header
 * and body line up. The whole table is framed by a border. Row backgrounds alternate by index, and
 * text colour comes from row_colors when there is an entry for the row.
 */
#include "views/table.h"

#include "views/styles.h"

namespace talvora {

// No background, so the frame only draws its border around the padded content.
ContainerStyle table_frame_style() {
    return ContainerStyle{.text = std::nullopt,
                          .background = std::nullopt,
                          .border = Border{COLOR_BORDER, 1.0f, 4.0f}};
}

ContainerStyle table_header_style() {
    return ContainerStyle{.text = std::nullopt, .background = COLOR_SURFACE_RAISED, .border = {}};
}

ContainerStyle table_row_style(Rgba background) {
    return ContainerStyle{.text = std::nullopt, .background = background, .border = {}};
}

ContainerStyle table_row_even_style() {
    return table_row_style(COLOR_SURFACE);
}

ContainerStyle table_row_odd_style() {
    return table_row_style(COLOR_BACKGROUND);
}

Element data_table(const std::vector<TableColumn>& columns,
                   const std::vector<std::vector<std::string>>& rows,
                   const std::optional<std::vector<Rgba>>& row_colors) {
    std::vector<Element> header_cells;
    header_cells.reserve(columns.size());
    for (const TableColumn& column : columns) {
        header_cells.push_back(container(text(column.title).with_size(11).with_color(COLOR_MUTED))
                                   .with_width(column.width)
                                   .with_padding(Padding::xy(8, 6)));
    }
    Element header = container(row(std::move(header_cells)).with_spacing(0))
                         .with_container_style(table_header_style);

    std::vector<Element> body;
    body.reserve(rows.size());
    for (std::size_t j = 0; j < rows.size(); ++j) {
        // Without row_colors, or past its end, rows use the text colour; for example, 3 colours
        // for 5 rows leave rows 3 and 4 in COLOR_TEXT.
        const Rgba color = row_colors && j < row_colors->size() ? (*row_colors)[j] : COLOR_TEXT;
        std::vector<Element> cells;
        cells.reserve(rows[j].size());
        for (std::size_t k = 0; k < rows[j].size(); ++k) {
            // Cells beyond the column count fill the leftover width, and a row with fewer cells
            // simply ends early.
            const Length width = k < columns.size() ? columns[k].width : Length::fill();
            cells.push_back(container(text(rows[j][k]).with_size(12).with_color(color))
                                .with_width(width)
                                .with_padding(Padding::xy(8, 4)));
        }
        body.push_back(
            container(row(std::move(cells)).with_spacing(0))
                .with_container_style(j % 2 == 0 ? table_row_even_style : table_row_odd_style));
    }
    Element region =
        scrollable(column(std::move(body)).with_spacing(0)).with_height(Length::fill());
    // The frame keeps its content inside its border: the header, the rows and the scrolling
    // region all paint opaque backgrounds that would otherwise cover it.
    const float border = table_frame_style().border.width;
    return container(column({std::move(header), std::move(region)}).with_spacing(0))
        .with_padding(Padding::all(border))
        .with_container_style(table_frame_style);
}

}  // namespace talvora
