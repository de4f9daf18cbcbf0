/*
 * Returns the fixed dark theme built from the page palette; the app argument is ignored, so the
 * theme never depends on state.
 */
#include "views/theme.h"

#include "gui/page_colors.h"

namespace talvora {

Theme theme(const App& /*app*/) {
    return Theme{
        .name = "TALVORA Dark",
        .colors =
            ThemeColors{
                .background = COLOR_BACKGROUND,
                .text = COLOR_TEXT,
                .primary = COLOR_PRIMARY,
                .success = COLOR_SUCCESS,
                .danger = COLOR_DANGER,
            },
    };
}

}  // namespace talvora
