#pragma once

#include <QString>

#include "gui/element.h"
#include "gui/style.h"

namespace talvora {

// The colour as a style sheet literal (#AARRGGBB).
QString css_color(Rgba color);

// The style sheet of a single-line (QLineEdit) or multi-line (QPlainTextEdit) input: the style
// function's looks for idle, hovered, focused and disabled, plus the node's padding. Without a
// style function only the padding is set.
QString input_style_sheet(const char* widget_type, TextInputStyleFn style, Padding padding);

}  // namespace talvora
