/*
 * Returns one fixed dark theme. The app state is ignored, so every call gives the same name and
 * colours.
 */
#include "app/theme.h"

namespace talvora {

Theme theme(const App& /*app*/) {
    return Theme{
        .name = "TALVORA Dark",
        .colors =
            ThemeColors{
                .background = Rgba::rgb8(0x1E, 0x1E, 0x1E),
                .text = Rgba::rgb8(0xE1, 0xE1, 0xE1),
                .primary = Rgba::rgb8(0x14, 0x73, 0xE6),
                .success = Rgba::rgb8(0x2D, 0xCC, 0x70),
                .danger = Rgba::rgb8(0xFF, 0x45, 0x3A),
            },
    };
}

}  // namespace talvora
