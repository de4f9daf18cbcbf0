#pragma once

#include <QWidget>
#include <optional>

#include "gui/style.h"

class QPainter;

namespace talvora {

// Fills and outlines rect the way our style records describe a box: an optional fill, a
// border of some width and colour, and one corner radius for all corners.
void paint_box(QPainter& painter, const QRectF& rect, const std::optional<Rgba>& background,
               const Border& border);

// The widget of Column, Row, Container and Space nodes. A container paints its style's
// background and border and hands its text colour down to the texts inside it that have
// no colour of their own.
class BoxWidget : public QWidget {
  public:
    BoxWidget();

    void set_style(ContainerStyleFn fn);
    ContainerStyleFn style_fn() const { return style_fn_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ContainerStyleFn style_fn_ = nullptr;
    std::optional<ContainerStyle> style_;
};

}  // namespace talvora
