#include "gui/qt/style_sheet.h"

#include <algorithm>
#include <cmath>

#include "gui/qt/qcolor.h"

namespace talvora {

namespace {

QString px(float v) {
    return QString::number(std::lround(std::max(v, 0.0f))) + "px";
}

// One rule block with the looks of one input status.
QString input_rule(const QString& selector, const TextInputStyle& style) {
    return selector + " { background-color: " + css_color(style.background) +
           "; color: " + css_color(style.value) + "; border: " + px(style.border.width) +
           " solid " + css_color(style.border.color) +
           "; border-radius: " + px(style.border.radius) +
           "; selection-background-color: " + css_color(style.selection) +
           "; selection-color: " + css_color(style.value) + "; }\n";
}

}  // namespace

QString css_color(Rgba color) {
    return to_qcolor(color).name(QColor::HexArgb);
}

QString input_style_sheet(const char* widget_type, TextInputStyleFn style, Padding padding) {
    const QString type = QString::fromLatin1(widget_type);
    QString sheet = type + " { padding: " + px(padding.top) + " " + px(padding.right) + " " +
                    px(padding.bottom) + " " + px(padding.left) + "; }\n";
    if (style == nullptr) return sheet;
    // Later rules win over earlier ones of the same weight: focus outranks hover, and a
    // disabled input shows its disabled look whatever else holds.
    sheet += input_rule(type, style(InputStatus::Active));
    sheet += input_rule(type + ":hover", style(InputStatus::Hovered));
    sheet += input_rule(type + ":focus", style(InputStatus::Focused));
    sheet += input_rule(type + ":disabled", style(InputStatus::Disabled));
    return sheet;
}

}  // namespace talvora
