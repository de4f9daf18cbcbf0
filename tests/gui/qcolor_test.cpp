#include <gtest/gtest.h>

#include <cmath>

#include "gui/qt/qcolor.h"

namespace talvora {
namespace {

// Colours reach Qt clamped to 0..1, and a component that is not a number becomes 0 rather than
// an invalid colour.
TEST(ToQColor, ClampsEachComponentAndMapsNaNToZero) {
    const float nan = std::nanf("");
    struct Case {
        Rgba in;
        QColor out;
    };
    const Case cases[] = {
        {Rgba::rgb8(0x14, 0x73, 0xE6), QColor(0x14, 0x73, 0xE6)},
        {Rgba{0.0902f, 0.5186f, 1.0373f, 1.0f}, QColor::fromRgbF(0.0902f, 0.5186f, 1.0f, 1.0f)},
        {Rgba{-0.5f, 2.0f, 0.5f, 1.5f}, QColor::fromRgbF(0.0f, 1.0f, 0.5f, 1.0f)},
        {Rgba{nan, 0.5f, nan, nan}, QColor::fromRgbF(0.0f, 0.5f, 0.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        const QColor got = to_qcolor(c.in);
        EXPECT_TRUE(got.isValid());
        EXPECT_EQ(got.rgba64(), c.out.rgba64()) << got.name(QColor::HexArgb).toStdString();
    }
}

}  // namespace
}  // namespace talvora
