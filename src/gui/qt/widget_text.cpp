#include "gui/qt/widget_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace talvora {

namespace {

// Wide enough that a line without wrapping never runs out of room.
constexpr double kUnbounded = 1.0e6;

// A line box height times a line count is a hair above a whole number now and then (3 lines
// of 1.3 x 10); that must not cost a pixel.
constexpr double kSlack = 1.0e-6;

// QTextLayout breaks lines only at the Unicode line separator.
QString display_text(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QChar(QChar::LineSeparator));
    shown.replace(QChar('\n'), QChar(QChar::LineSeparator));
    return shown;
}

double horizontal_share(Qt::Alignment align) {
    if (align & Qt::AlignRight) return 1.0;
    if (align & Qt::AlignHCenter) return 0.5;
    return 0.0;
}

double vertical_share(Qt::Alignment align) {
    if (align & Qt::AlignBottom) return 1.0;
    if (align & Qt::AlignVCenter) return 0.5;
    return 0.0;
}

}  // namespace

TextWidget::TextWidget() {
    setTextFormat(Qt::PlainText);
    // Inside a button a label would otherwise draw in the button's ButtonText and so lose its
    // own colour; every text draws in WindowText, which the button, the containers and the
    // text's own colour all set.
    setForegroundRole(QPalette::WindowText);
}

void TextWidget::set_text_size(float size) {
    const float sane = std::isfinite(size) ? std::max(size, 1.0f) : 1.0f;
    if (sane == size_ && font().pixelSize() == static_cast<int>(std::lround(sane))) return;
    size_ = sane;
    QFont f = font();
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(sane))));
    setFont(f);
    updateGeometry();
    update();
}

TextWidget::Lines TextWidget::lay_out(QTextLayout& layout, double width) const {
    const bool wrap = wordWrap() && width >= 0.0;
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    // Lines start at their own left edge; the widget aligns each of them itself.
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    Lines lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(wrap ? width : kUnbounded);
        line.setPosition(QPointF(0.0, 0.0));
        lines.widest = std::max(lines.widest, line.naturalTextWidth());
        ++lines.count;
    }
    layout.endLayout();
    // An empty text still takes one line, as a caption waiting for its words would.
    lines.count = std::max(lines.count, 1);
    return lines;
}

TextWidget::Lines TextWidget::measure(double width) const {
    std::optional<Measured>& slot = width < 0.0 ? natural_ : narrowed_;
    if (slot && slot->width == width && slot->wrap == wordWrap() && slot->text == text() &&
        slot->font == font()) {
        return slot->lines;
    }
    QTextLayout layout(display_text(text()), font());
    const Lines lines = lay_out(layout, width);
    slot = Measured{text(), font(), wordWrap(), width, lines};
    return lines;
}

int TextWidget::block_height(int lines) const {
    return static_cast<int>(std::ceil(lines * line_height() - kSlack));
}

QSize TextWidget::margins() const {
    return size() - contentsRect().size();
}

QSize TextWidget::sizeHint() const {
    const Lines lines = measure(-1.0);
    return QSize(static_cast<int>(std::ceil(lines.widest - kSlack)), block_height(lines.count)) +
           margins();
}

QSize TextWidget::minimumSizeHint() const {
    if (!wordWrap()) return sizeHint();
    // Wrapped, a text may narrow down to its longest word, one word a line.
    const Lines words = measure(0.0);
    return QSize(static_cast<int>(std::ceil(words.widest - kSlack)), block_height(1)) + margins();
}

bool TextWidget::hasHeightForWidth() const {
    return wordWrap();
}

int TextWidget::heightForWidth(int width) const {
    const QSize extra = margins();
    if (!wordWrap()) return sizeHint().height();
    const Lines lines = measure(std::max(0, width - extra.width()));
    return block_height(lines.count) + extra.height();
}

void TextWidget::paintEvent(QPaintEvent* /*event*/) {
    const QRectF area(contentsRect());
    QTextLayout layout(display_text(text()), font());
    const Lines lines = lay_out(layout, area.width());

    const double box = line_height();
    const QFontMetricsF metrics(font());
    // The baseline of a line below its line box's top: half the leading, then the ascent.
    const double baseline = (box - (metrics.ascent() + metrics.descent())) / 2.0 + metrics.ascent();
    const double room_y = area.height() - lines.count * box;
    const double top = area.top() + std::max(0.0, room_y) * vertical_share(alignment());
    const double share_x = horizontal_share(alignment());

    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // A line wider than the room starts at the left edge so that its start stays readable.
        const double room_x = std::max(0.0, area.width() - line.naturalTextWidth());
        const double x = area.left() + room_x * share_x;
        const double y = top + i * box + baseline - line.ascent();
        line.draw(&painter, QPointF(x, y));
    }
}

}  // namespace talvora
