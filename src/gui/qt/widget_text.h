#pragma once

#include <QLabel>
#include <optional>

class QTextLayout;

namespace talvora {

// The widget of Text nodes. Each line sits in a line box 1.3 times the text size tall, the
// glyphs centred in it (the leading split above and below), so a text's height does not
// depend on the font's own line spacing. Heights round up to whole pixels.
//
// It keeps QLabel's text, plain-text format, word wrap flag, alignment and font, and
// replaces only the layout and painting: markup in the text is always shown as written.
class TextWidget : public QLabel {
  public:
    static constexpr double kLineHeight = 1.3;

    TextWidget();

    // Sets the font's pixel size and the line box height that goes with it.
    void set_text_size(float size);
    float text_size() const { return size_; }
    double line_height() const { return kLineHeight * size_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // Breaks the text into lines no wider than width, or at line breaks only when width is
    // negative; returns the number of lines and the widest line's width.
    struct Lines {
        int count = 0;
        double widest = 0.0;
    };
    Lines lay_out(QTextLayout& layout, double width) const;
    Lines measure(double width) const;
    int block_height(int lines) const;
    // The room that margins take around the text.
    QSize margins() const;

    float size_ = 16.0f;

    // Layouts ask for the same measures many times a pass; the last answers per kind of
    // question are kept with what they were measured from.
    struct Measured {
        QString text;
        QFont font;
        bool wrap = false;
        double width = 0.0;
        Lines lines;
    };
    mutable std::optional<Measured> natural_;
    mutable std::optional<Measured> narrowed_;
};

}  // namespace talvora
