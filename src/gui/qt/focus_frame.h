#pragma once

#include <QFocusFrame>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace talvora {

// A focus ring drawn just outside a control, for controls whose own rectangle has no room
// for one. It is a widget of its own, over the nearest widget around the control that has
// room for the ring, and it follows the control as the layout moves it. Clicks, the wheel and
// the focus pass through it; the control and everything beside it stay as they are.
// It is a QFocusFrame so that assistive technology skips it, as it skips the toolkit's own;
// the toolkit's placement is not used, as it puts the frame on the control's parent, which
// may have no room for it.
class FocusFrame : public QFocusFrame {
  public:
    explicit FocusFrame(QWidget* control);

    void set_color(const QColor& color);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    // Takes the place around the control, on the nearest widget with room for it.
    void follow();

    QPointer<QWidget> control_;
    // The control and the widgets between it and the frame's parent: a move of any of them
    // moves the control on that parent.
    std::vector<QPointer<QWidget>> watched_;
    QColor color_;
};

}  // namespace talvora
