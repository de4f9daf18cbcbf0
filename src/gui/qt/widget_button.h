#pragma once

#include <QAbstractButton>
#include <functional>
#include <optional>

#include "app/message.h"
#include "gui/style.h"

namespace talvora {

// A button holding arbitrary content. It paints the style its style function gives for its
// current status and lends that style's text colour to the texts of its content that have
// none of their own. Without a message to send it is disabled. Tab focuses it, which shows
// as a ring, and Space presses it; a click leaves the focus where it is.
class ButtonWidget : public QAbstractButton {
  public:
    explicit ButtonWidget(std::function<void(Message)> sink);

    // The message of the current tree; none disables the button.
    void set_on_press(const std::optional<Message>& on_press);
    void set_style(ButtonStyleFn style_fn);

    ButtonStatus status() const;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    // Brings the painted look and the lent text colour in line with the status.
    void refresh();

    std::function<void(Message)> sink_;
    std::optional<Message> on_press_;
    ButtonStyleFn style_fn_ = nullptr;
    bool hovered_ = false;

    // What the widget shows now, so a status change only repaints when the look changes.
    std::optional<ButtonStyle> shown_;
    ButtonStyleFn shown_fn_ = nullptr;
    std::optional<ButtonStatus> shown_status_;
};

}  // namespace talvora
