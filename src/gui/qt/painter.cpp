#include "gui/qt/painter.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <variant>

#include "gui/frame.h"
#include "gui/qt/qcolor.h"

namespace talvora {
namespace {

bool finite(Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

constexpr double DEGREES_PER_RADIAN = 180.0 / std::numbers::pi;

class PathBuilder {
  public:
    void move_to(Point p) {
        open_ = finite(p);
        if (open_) path_.moveTo(p.x, p.y);
    }

    void line_to(Point p) {
        if (!finite(p)) {
            open_ = false;
        } else if (!open_) {
            move_to(p);
        } else {
            path_.lineTo(p.x, p.y);
        }
    }

    void close() {
        if (open_) path_.closeSubpath();
    }

    void rectangle(const RectanglePath& r) {
        if (!finite(r.top_left) || !std::isfinite(r.width) || !std::isfinite(r.height)) return;
        path_.addRect(r.top_left.x, r.top_left.y, r.width, r.height);
        open_ = false;
    }

    // Our angles grow clockwise on screen; Qt's grow counter-clockwise and are in degrees.
    void arc(const ArcPath& a) {
        const double start = a.start_angle;
        const double end = a.end_angle;
        if (!finite(a.center) || !std::isfinite(a.radius) || !std::isfinite(start) ||
            !std::isfinite(end)) {
            return;
        }
        const QRectF box(a.center.x - a.radius, a.center.y - a.radius, 2.0 * a.radius,
                         2.0 * a.radius);
        double at = -start * DEGREES_PER_RADIAN;
        double left = -(end - start) * DEGREES_PER_RADIAN;
        // Past two turns the ring is covered already; more turns would only cost time.
        left = std::copysign(std::min(std::abs(left), 720.0), left);
        if (!open_) path_.arcMoveTo(box, at);
        open_ = true;
        // One call sweeps at most a full turn, so longer arcs go round in pieces.
        do {
            const double piece = std::clamp(left, -360.0, 360.0);
            path_.arcTo(box, at, piece);
            at += piece;
            left -= piece;
        } while (left != 0.0);
    }

    QPainterPath take() { return std::move(path_); }

  private:
    QPainterPath path_;
    bool open_ = false;
};

QPainterPath to_qpath(const Path& path) {
    PathBuilder builder;
    for (const PathSegment& segment : path.segments()) {
        std::visit(
            [&](const auto& s) {
                using S = std::decay_t<decltype(s)>;
                if constexpr (std::is_same_v<S, MoveTo>) builder.move_to(s.to);
                if constexpr (std::is_same_v<S, LineTo>) builder.line_to(s.to);
                if constexpr (std::is_same_v<S, ClosePath>) builder.close();
                if constexpr (std::is_same_v<S, RectanglePath>) builder.rectangle(s);
                if constexpr (std::is_same_v<S, ArcPath>) builder.arc(s);
            },
            segment);
    }
    QPainterPath out = builder.take();
    out.setFillRule(Qt::WindingFill);
    return out;
}

Qt::PenCapStyle to_qcap(LineCap cap) {
    switch (cap) {
        case LineCap::Round:
            return Qt::RoundCap;
        case LineCap::Square:
            return Qt::SquareCap;
        case LineCap::Butt:
            break;
    }
    return Qt::FlatCap;
}

Qt::PenJoinStyle to_qjoin(LineJoin join) {
    switch (join) {
        case LineJoin::Round:
            return Qt::RoundJoin;
        case LineJoin::Bevel:
            return Qt::BevelJoin;
        case LineJoin::Miter:
            break;
    }
    return Qt::MiterJoin;
}

bool is_whole(qreal v) {
    return v == std::floor(v);
}

// Whether logical pixels map onto whole device pixels, so that a region of logical pixels clips
// along device pixel edges, and the path lies within reach of int pixel arithmetic (a flat
// series is drawn off its scale by any distance).
bool fits_pixel_grid(const QTransform& device, const QRectF& bounds) {
    constexpr qreal REACH = 1 << 24;
    return device.type() <= QTransform::TxScale && device.m11() > 0.0 && device.m22() > 0.0 &&
           is_whole(device.m11()) && is_whole(device.m22()) && is_whole(device.dx()) &&
           is_whole(device.dy()) && QRectF(-REACH, -REACH, 2 * REACH, 2 * REACH).contains(bounds);
}

// The logical pixel rows and columns, across the path's bounds, that hold a horizontal or
// vertical edge of the path lying inside device pixels rather than on their borders. Painted
// without smoothing, such an edge would jump to the nearest pixel border.
QRegion straight_edges_between_pixels(const QPainterPath& path, const QTransform& device) {
    const QRect bounds = path.controlPointRect().toAlignedRect();
    QRegion strips;
    const auto edge = [&](QPointF a, QPointF b) {
        const QPointF at = device.map(a);
        if (a.y() == b.y() && a.x() != b.x() && !is_whole(at.y())) {
            strips += QRect(bounds.left(), static_cast<int>(std::floor(a.y())), bounds.width(), 1);
        } else if (a.x() == b.x() && a.y() != b.y() && !is_whole(at.x())) {
            strips += QRect(static_cast<int>(std::floor(a.x())), bounds.top(), 1, bounds.height());
        }
    };
    QPointF start;
    QPointF last;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            if (i > 0) edge(last, start);  // a fill closes every sub-path
            start = e;
        } else if (e.isLineTo()) {
            edge(last, e);
        }
        last = e;
    }
    if (path.elementCount() > 0) edge(last, start);
    return strips;
}

// The part of each sub-path's polygon that lies inside box (Sutherland-Hodgman, one side of the
// box at a time). What is cut away adds edges along the box's sides only, which fill nothing
// the box does not already cover.
QPainterPath cut_to(const QPainterPath& path, const QRectF& box) {
    const auto cut = [](const QPolygonF& in, auto inside, auto crossing) {
        QPolygonF out;
        for (int i = 0; i < in.size(); ++i) {
            const QPointF a = in[i];
            const QPointF b = in[(i + 1) % in.size()];
            if (inside(a)) {
                out << a;
                if (!inside(b)) out << crossing(a, b);
            } else if (inside(b)) {
                out << crossing(a, b);
            }
        }
        return out;
    };
    const auto at_x = [](qreal x) {
        return [x](QPointF a, QPointF b) {
            return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x()));
        };
    };
    const auto at_y = [](qreal y) {
        return [y](QPointF a, QPointF b) {
            return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y);
        };
    };
    QPainterPath out;
    out.setFillRule(path.fillRule());
    for (QPolygonF polygon : path.toSubpathPolygons()) {
        polygon = cut(
            polygon, [&](QPointF p) { return p.x() >= box.left(); }, at_x(box.left()));
        polygon = cut(
            polygon, [&](QPointF p) { return p.x() <= box.right(); }, at_x(box.right()));
        polygon = cut(
            polygon, [&](QPointF p) { return p.y() >= box.top(); }, at_y(box.top()));
        polygon = cut(
            polygon, [&](QPointF p) { return p.y() <= box.bottom(); }, at_y(box.bottom()));
        if (polygon.size() >= 3) out.addPolygon(polygon);
    }
    return out;
}

// A fill with hard edges is painted without smoothing, except in the pixels along its horizontal
// and vertical edges that lie inside pixels: those are painted smoothed, so straight edges keep
// their exact place and only sloped edges lose their smoothing. Where that cannot be worked out
// in whole device pixels, the fill is smoothed all over.
void paint_hard_fill(QPainter& painter, const QPainterPath& path, const QColor& color) {
    const QTransform device = painter.deviceTransform();
    if (!fits_pixel_grid(device, device.mapRect(path.controlPointRect()))) {
        painter.fillPath(path, color);
        return;
    }
    const QRegion strips = straight_edges_between_pixels(path, device);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (!strips.isEmpty()) {
        const QRect bounds = path.controlPointRect().toAlignedRect();
        painter.setClipRegion(QRegion(bounds) - strips, Qt::IntersectClip);
    }
    painter.fillPath(path, color);
    painter.restore();

    // Smoothing works through the whole path whatever the clip, so each strip gets only the
    // part of the path inside it.
    for (const QRect& strip : strips) {
        painter.save();
        painter.setClipRect(strip, Qt::IntersectClip);
        painter.fillPath(cut_to(path, strip), color);
        painter.restore();
    }
}

void paint_fill(QPainter& painter, const FillCommand& fill) {
    const QPainterPath path = to_qpath(fill.path);
    const QColor color = to_qcolor(fill.color);
    if (fill.edges == FillEdges::Hard) {
        paint_hard_fill(painter, path, color);
    } else {
        painter.fillPath(path, color);
    }
}

// A single open run of straight lines, the shape of every series line.
bool is_polyline(const QPainterPath& path) {
    if (path.elementCount() < 2 || !path.elementAt(0).isMoveTo()) return false;
    for (int i = 1; i < path.elementCount(); ++i) {
        if (!path.elementAt(i).isLineTo()) return false;
    }
    return true;
}

// Qt's stroker slows down sharply on long self-crossing paths (a noisy series of thousands of
// points took well over 100 ms at 1200 px), so long polylines are stroked in pieces. The pieces
// meet end to end under butt caps, and each piece carries the dash offset on from the last.
constexpr int STROKE_PIECE = 128;

void stroke_polyline(QPainter& painter, const QPainterPath& line, QPen pen) {
    const qreal width = pen.widthF();
    const bool dashed = pen.style() == Qt::CustomDashLine;
    qreal offset = pen.dashOffset();
    QPointF last = line.elementAt(0);
    const int count = line.elementCount();
    for (int first = 1; first < count; first += STROKE_PIECE) {
        QPainterPath piece(last);
        qreal length = 0.0;
        const int end = std::min(count, first + STROKE_PIECE);
        for (int i = first; i < end; ++i) {
            const QPointF next = line.elementAt(i);
            length += std::hypot(next.x() - last.x(), next.y() - last.y());
            piece.lineTo(next);
            last = next;
        }
        if (dashed) pen.setDashOffset(offset);
        painter.strokePath(piece, pen);
        offset += length / width;
    }
}

void paint_stroke(QPainter& painter, const StrokeCommand& stroke) {
    const float width = stroke.style.width;
    // Qt would draw a zero width as a hairline; a stroke of no width shows nothing.
    if (!(width > 0.0f) || !std::isfinite(width)) return;
    QPen pen(to_qcolor(stroke.color), width, Qt::SolidLine, to_qcap(stroke.style.cap),
             to_qjoin(stroke.style.join));
    if (stroke.style.dash && !stroke.style.dash->segments.empty()) {
        // Qt measures dash lengths and offsets in pen widths.
        QList<qreal> pattern;
        for (const float length : stroke.style.dash->segments) pattern.append(length / width);
        if (pattern.size() % 2 != 0) {  // Qt needs on/off pairs
            const QList<qreal> once = pattern;
            pattern.append(once);
        }
        pen.setDashPattern(pattern);
        pen.setDashOffset(stroke.style.dash->offset / width);
    }
    const QPainterPath path = to_qpath(stroke.path);
    if (path.elementCount() > STROKE_PIECE && is_polyline(path)) {
        stroke_polyline(painter, path, pen);
    } else {
        painter.strokePath(path, pen);
    }
}

void paint_text(QPainter& painter, const TextItem& text) {
    if (text.content.empty() || !finite(text.position) || !(text.size > 0.0f)) return;
    QFont font;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(text.size))));
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    font.setStretch(QFont::Unstretched);
    const QString content = QString::fromStdString(text.content);
    const QFontMetricsF metrics(font, painter.device());
    const qreal width = metrics.horizontalAdvance(content);
    const qreal line_box = static_cast<qreal>(text.size) * text.line_height;

    qreal left = text.position.x;
    if (text.align_x == TextAlignX::Center) left -= width / 2.0;
    if (text.align_x == TextAlignX::Right) left -= width;
    qreal top = text.position.y;
    if (text.align_y == TextAlignY::Center) top -= line_box / 2.0;
    if (text.align_y == TextAlignY::Bottom) top -= line_box;
    // The glyphs sit in the middle of the line box.
    const qreal baseline =
        top + (line_box - (metrics.ascent() + metrics.descent())) / 2.0 + metrics.ascent();

    painter.setFont(font);
    painter.setPen(to_qcolor(text.color));
    painter.drawText(QPointF(left, baseline), content);
}

}  // namespace

void paint_frame(QPainter& painter, const Frame& frame) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const DrawCommand& command : frame.commands()) {
        if (const auto* fill = std::get_if<FillCommand>(&command)) paint_fill(painter, *fill);
        if (const auto* stroke = std::get_if<StrokeCommand>(&command)) {
            paint_stroke(painter, *stroke);
        }
        if (const auto* text = std::get_if<TextCommand>(&command)) paint_text(painter, text->text);
    }
    painter.restore();
}

}  // namespace talvora
