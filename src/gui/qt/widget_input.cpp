#include "gui/qt/widget_input.h"

#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextCursor>
#include <algorithm>

namespace talvora {

LineInput::LineInput(std::function<void(Message)> sink) : sink_(std::move(sink)) {
    setReadOnly(true);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (on_input_ && sink_) sink_(on_input_(text.toStdString()));
    });
}

void LineInput::set_on_input(const InputHandler& on_input) {
    on_input_ = on_input;
    if (isReadOnly() == static_cast<bool>(on_input_)) setReadOnly(!on_input_);
}

void LineInput::set_placeholder(const QString& text, const QColor& color) {
    if (text == placeholder_ && color == placeholder_color_) return;
    placeholder_ = text;
    placeholder_color_ = color;
    if (this->text().isEmpty()) update();
}

void LineInput::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (placeholder_.isEmpty() || !text().isEmpty()) return;
    QStyleOptionFrame option;
    initStyleOption(&option);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    area = area.marginsRemoved(textMargins());
    // The line edit keeps two pixels between its contents rect and the text.
    area.adjust(2, 0, -2, 0);
    QPainter painter(this);
    painter.setPen(placeholder_color_);
    painter.setFont(font());
    const QString shown = fontMetrics().elidedText(placeholder_, Qt::ElideRight, area.width());
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, shown);
}

EditorInput::EditorInput(std::function<void(Message)> sink) : sink_(std::move(sink)) {
    setReadOnly(true);
    // Tab moves on to the next widget rather than typing a tab, so the keyboard never gets
    // stuck in the editor.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!text_.take(document()->toRawText(), textCursor().position())) return;
        current_ = text_.text().toStdString();
        if (on_input_ && sink_) sink_(on_input_(current_));
    });
}

void EditorInput::set_on_input(const InputHandler& on_input) {
    on_input_ = on_input;
    if (isReadOnly() == static_cast<bool>(on_input_)) setReadOnly(!on_input_);
}

void EditorInput::set_placeholder(const QString& text, const QColor& color) {
    if (text == placeholder_ && color == placeholder_color_) return;
    placeholder_ = text;
    placeholder_color_ = color;
    if (document()->isEmpty()) viewport()->update();
}

void EditorInput::write_text(const std::string& text) {
    const int position = textCursor().position();
    const QSignalBlocker blocker(this);
    setPlainText(text_.write(text));
    Q_ASSERT(document()->toRawText() == text_.shown());
    current_ = text;
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::min(position, static_cast<int>(text_.shown().size())));
    setTextCursor(cursor);
}

void EditorInput::keyPressEvent(QKeyEvent* event) {
    // Shift+Enter would type a line separator (U+2028), which looks like a line break but is
    // none to whoever reads the text sent (JSON takes it for no white space). It breaks the
    // line as Enter does.
    if (event->matches(QKeySequence::InsertLineSeparator)) {
        QKeyEvent enter(event->type(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QPlainTextEdit::keyPressEvent(&enter);
        event->setAccepted(enter.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void EditorInput::paintEvent(QPaintEvent* event) {
    QPlainTextEdit::paintEvent(event);
    if (placeholder_.isEmpty() || !document()->isEmpty()) return;
    // Where the first line of text would start.
    const int margin = static_cast<int>(document()->documentMargin());
    const QRect area = viewport()->rect().adjusted(margin, margin, -margin, -margin);
    QPainter painter(viewport());
    painter.setPen(placeholder_color_);
    painter.setFont(font());
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, placeholder_);
}

}  // namespace talvora
