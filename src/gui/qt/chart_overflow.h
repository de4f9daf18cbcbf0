#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>

namespace talvora {

class ChartWidget;

// Shows what charts draw outside their own rectangles, which Qt would otherwise clip away.
// One per top-level window: a transparent child laid over the whole window, kept above its
// siblings and invisible to the mouse. For every chart on it that is shown, it paints the
// part of the chart's picture around the chart's rectangle, clipped to the viewports of the
// scroll areas the chart sits in (so overflow never covers what lies outside a scrolled page).
//
// A transparent widget's repaint repaints everything beneath it, so the overlay is only ever
// updated over the areas a chart's overflow covered before and covers now, and never from a
// paint event: on a chart's show, hide, move, resize, new picture or destruction, and when a
// widget between the chart and the window moves or resizes (a scroll moves the page widget).
class ChartOverflow : public QWidget {
    Q_OBJECT

  public:
    // The overlay of window, made on first use.
    static ChartOverflow* for_window(QWidget* window);

    // Starts showing chart's overflow, or refreshes where it shows.
    void attach(ChartWidget* chart);
    // Stops showing chart's overflow.
    void detach(const ChartWidget* chart);
    // The chart's picture changed: repaints its overflow even where its place is unchanged.
    void repaint_chart(const ChartWidget* chart);

    // Where chart's overflow currently shows, in this overlay's coordinates (empty when not).
    QRect shown_area(const ChartWidget* chart) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    explicit ChartOverflow(QWidget* window);

    struct Entry {
        QPointer<ChartWidget> chart;
        const ChartWidget* key;  // stays valid for lookups while the chart is being destroyed
        QRect shown;
    };

    // The chart's picture rectangle on this overlay, clipped to its scroll areas' viewports.
    QRect overflow_area(const ChartWidget* chart) const;
    void watch_ancestors(const ChartWidget* chart);
    void refresh();
    Entry* find(const ChartWidget* chart);

    std::vector<Entry> entries_;
};

}  // namespace talvora
