#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gui/element.h"

namespace talvora {

// One column of a data table: its header text and the width every cell of it gets, so that
// header and body cells line up.
struct TableColumn {
    std::string title;
    Length width;
};

// A framed table: a grey header row over rows of alternating background, the rows scrolling
// under the header. Row j's cells take row_colors[j] when there is such an entry.
Element data_table(const std::vector<TableColumn>& columns,
                   const std::vector<std::vector<std::string>>& rows,
                   const std::optional<std::vector<Rgba>>& row_colors = std::nullopt);

ContainerStyle table_frame_style();
ContainerStyle table_header_style();
ContainerStyle table_row_style(Rgba background);
// The two row looks the table alternates, as style functions a node can hold.
ContainerStyle table_row_even_style();
ContainerStyle table_row_odd_style();

}  // namespace talvora
