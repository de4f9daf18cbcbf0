#include "gui/qt/chart_overflow.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <optional>

#include "gui/qt/chart_widget.h"

namespace talvora {

ChartOverflow* ChartOverflow::for_window(QWidget* window) {
    auto* found = window->findChild<ChartOverflow*>(QString(), Qt::FindDirectChildrenOnly);
    return found != nullptr ? found : new ChartOverflow(window);
}

ChartOverflow::ChartOverflow(QWidget* window) : QWidget(window) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(window->rect());
    raise();
    show();
    window->installEventFilter(this);
}

ChartOverflow::Entry* ChartOverflow::find(const ChartWidget* chart) {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [chart](const Entry& e) { return e.key == chart; });
    return it != entries_.end() ? &*it : nullptr;
}

QRect ChartOverflow::shown_area(const ChartWidget* chart) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [chart](const Entry& e) { return e.key == chart; });
    return it != entries_.end() ? it->shown : QRect();
}

void ChartOverflow::attach(ChartWidget* chart) {
    Entry* entry = find(chart);
    if (entry == nullptr) {
        // A chart's ancestors change only by reparenting, which hides it and so detaches it:
        // watching them once per attachment is enough.
        entries_.push_back(Entry{chart, chart, QRect()});
        entry = &entries_.back();
        watch_ancestors(chart);
        raise();
    }
    const QRect now = overflow_area(chart);
    if (now != entry->shown) {
        update(entry->shown);
        update(now);
        entry->shown = now;
    }
}

void ChartOverflow::detach(const ChartWidget* chart) {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [chart](const Entry& e) { return e.key == chart; });
    if (it == entries_.end()) return;
    update(it->shown);
    entries_.erase(it);
    // Left behind in a widget that is no longer a window (it was placed into another one):
    // no chart can find this overlay again.
    if (entries_.empty() && parentWidget() != nullptr && !parentWidget()->isWindow()) {
        deleteLater();
    }
}

void ChartOverflow::repaint_chart(const ChartWidget* chart) {
    if (const Entry* entry = find(chart)) update(entry->shown);
}

QRect ChartOverflow::overflow_area(const ChartWidget* chart) const {
    QWidget* top = parentWidget();
    if (top == nullptr || !chart->isVisible() || chart->window() != top) return {};
    QRect clip = rect();
    for (QWidget* w = chart->parentWidget(); w != nullptr && w != top; w = w->parentWidget()) {
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(w)) {
            const QWidget* viewport = area->viewport();
            clip &= QRect(viewport->mapTo(top, QPoint(0, 0)), viewport->size());
        }
    }
    const int m = ChartWidget::OVERFLOW_MARGIN;
    const QRect picture(chart->mapTo(top, QPoint(0, 0)) - QPoint(m, m),
                        chart->size() + QSize(2 * m, 2 * m));
    return picture & clip;
}

// Every widget between a chart and the window may move or resize the chart's place on the
// window or its scroll area's viewport; a scroll moves the scrolled page widget.
void ChartOverflow::watch_ancestors(const ChartWidget* chart) {
    QWidget* top = parentWidget();
    for (QWidget* w = chart->parentWidget(); w != nullptr && w != top; w = w->parentWidget()) {
        w->installEventFilter(this);
    }
}

void ChartOverflow::refresh() {
    for (Entry& entry : entries_) {
        const QRect now = entry.chart ? overflow_area(entry.chart) : QRect();
        if (now == entry.shown) continue;
        update(entry.shown);
        update(now);
        entry.shown = now;
    }
}

bool ChartOverflow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == parentWidget()) {
        if (type == QEvent::Resize) setGeometry(parentWidget()->rect());
        // Widgets added to the window later would otherwise stack above the overlay.
        if (type == QEvent::ChildAdded || type == QEvent::ChildPolished) raise();
        // The window became part of another one; its charts were hidden on the way and follow
        // into the new window's overlay when shown again.
        if (type == QEvent::ParentChange && entries_.empty() && !parentWidget()->isWindow()) {
            deleteLater();
        }
    }
    if (type == QEvent::Move || type == QEvent::Resize) refresh();
    return QWidget::eventFilter(watched, event);
}

void ChartOverflow::paintEvent(QPaintEvent* event) {
    const QRegion& dirty = event->region();
    std::optional<QPainter> painter;
    const int m = ChartWidget::OVERFLOW_MARGIN;
    for (const Entry& entry : entries_) {
        if (!entry.chart || !dirty.intersects(entry.shown)) continue;
        ChartWidget* chart = entry.chart;
        const QRect area = overflow_area(chart);
        if (area.isEmpty()) continue;
        const QRect own(chart->mapTo(parentWidget(), QPoint(0, 0)), chart->size());
        // The chart paints its own rectangle; painting it twice would darken antialiased edges.
        const QRegion clip = QRegion(area).subtracted(QRegion(own)).intersected(dirty);
        if (clip.isEmpty()) continue;
        const QImage* picture = chart->picture(devicePixelRatioF());
        if (picture == nullptr) continue;
        if (!painter) painter.emplace(this);
        painter->setClipRegion(clip);
        painter->drawImage(QPointF(own.topLeft() - QPoint(m, m)), *picture);
    }
}

}  // namespace talvora
