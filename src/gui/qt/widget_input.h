#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>
#include <string>

#include "app/message.h"
#include "gui/qt/editor_text.h"

namespace talvora {

using InputHandler = std::function<Message(std::string)>;

// A single-line input that sends the whole new text on every edit by the user, never on a
// text written by the program.
class LineInput : public QLineEdit {
  public:
    explicit LineInput(std::function<void(Message)> sink);

    // The handler of the current tree; none makes the input read-only.
    void set_on_input(const InputHandler& on_input);
    // Drawn by this widget: with a style sheet set, the toolkit derives the placeholder colour
    // from the text colour and ignores a palette entry.
    void set_placeholder(const QString& text, const QColor& color);
    const QString& placeholder() const { return placeholder_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::function<void(Message)> sink_;
    InputHandler on_input_;
    QString placeholder_;
    QColor placeholder_color_;
};

// A multi-line input. The toolkit reports programmatic and user changes alike, so the
// renderer blocks signals while it writes and the widget sends only texts it has not sent.
// It sends the text as written and as typed, which the document's own plain text is not.
class EditorInput : public QPlainTextEdit {
  public:
    explicit EditorInput(std::function<void(Message)> sink);

    void set_on_input(const InputHandler& on_input);
    // Drawn by this widget, for the same reason as the line input's.
    void set_placeholder(const QString& text, const QColor& color);
    const QString& placeholder() const { return placeholder_; }

    // The text the program last wrote or the user last sent, as the bytes it came in.
    const std::string& current_text() const { return current_; }
    // Replaces the text without sending it; the cursor keeps its offset where it can.
    void write_text(const std::string& text);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    std::function<void(Message)> sink_;
    InputHandler on_input_;
    EditorText text_;
    std::string current_;
    QString placeholder_;
    QColor placeholder_color_;
};

}  // namespace talvora
