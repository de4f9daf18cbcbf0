#pragma once

#include <QScrollArea>

namespace talvora {

// A vertically scrolling area without a frame whose size hint is its content's whole size,
// so that a layout gives it the content's height when there is room and less (it scrolls)
// when there is not.
class ScrollWidget : public QScrollArea {
  public:
    ScrollWidget();

    // Puts content in place of the current one and returns the old content, if any.
    QWidget* replace_content(QWidget* content);

    QSize sizeHint() const override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace talvora
