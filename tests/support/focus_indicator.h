#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include "gui/contrast.h"
#include "gui/qt/qcolor.h"

namespace talvora::testing {

// How much focus indicator a control shows: the pixels within 4 px of its box whose colour
// changes by a contrast of at least 3:1 between a picture of it unfocused and one focused,
// divided by the box's perimeter. A solid 2 px ring just inside a square box measures about
// 2; one inside rounded corners a little less. Both pictures must show the same area.
inline double focus_indicator(const QImage& unfocused, const QImage& focused, const QRect& box) {
    const QRect area = box.adjusted(-4, -4, 4, 4) & unfocused.rect() & focused.rect();
    int changed = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const Rgba before = from_qcolor(QColor(unfocused.pixel(x, y)));
            const Rgba after = from_qcolor(QColor(focused.pixel(x, y)));
            if (contrast_ratio(before, after) >= 3.0) ++changed;
        }
    }
    const int perimeter = 2 * (box.width() + box.height());
    return perimeter > 0 ? static_cast<double>(changed) / perimeter : 0.0;
}

}  // namespace talvora::testing
