#include "gui/qt/widget_scroll.h"

#include <QEvent>
#include <QScrollBar>

namespace talvora {

ScrollWidget::ScrollWidget() {
    setWidgetResizable(true);
    // Tab passes through to what the area holds; the area follows the focus into view.
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The page's bar is 10 wide; a width alone keeps the style's own drawing of it.
    verticalScrollBar()->setStyleSheet(QStringLiteral("QScrollBar:vertical { width: 10px; }"));
}

QWidget* ScrollWidget::replace_content(QWidget* content) {
    QWidget* old = takeWidget();
    if (old != nullptr) old->removeEventFilter(this);
    setWidget(content);
    content->installEventFilter(this);
    updateGeometry();
    return old;
}

QSize ScrollWidget::sizeHint() const {
    const QWidget* content = widget();
    if (content == nullptr) return QScrollArea::sizeHint();
    QSize hint = content->sizeHint().expandedTo(content->minimumSizeHint());
    if (content->hasHeightForWidth()) hint.setHeight(content->heightForWidth(hint.width()));
    // Room for the vertical bar, which shows as soon as the content is taller than the area.
    hint.rwidth() += verticalScrollBar()->sizeHint().width();
    return hint;
}

bool ScrollWidget::eventFilter(QObject* watched, QEvent* event) {
    // The content's size hint is ours: let the layout around us know when it changes.
    if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

}  // namespace talvora
