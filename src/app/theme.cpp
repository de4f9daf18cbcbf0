#include "app/theme.h"

namespace talvora {

Theme theme(const App& /*app*/) {
    return Theme{
        .name = "TALVORA Dark",
        .colors =
            ThemeColors{
                .background = Color::rgb8(0x1E, 0x1E, 0x1E),
                .text = Color::rgb8(0xE1, 0xE1, 0xE1),
                .primary = Color::rgb8(0x14, 0x73, 0xE6),
                .success = Color::rgb8(0x2D, 0xCC, 0x70),
                .danger = Color::rgb8(0xFF, 0x45, 0x3A),
            },
    };
}

}  // namespace talvora
