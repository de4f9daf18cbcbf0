/*
 * Records path segments and draw commands into vectors in call order, so a frame is a display list
 * that a renderer replays later; draw_program runs a canvas program against a fresh frame of the
 * given size.
 */
#include "gui/frame.h"

#include <utility>

#include "gui/canvas_program.h"

namespace talvora {

Path& Path::move_to(Point p) {
    // Segments are only appended; nothing is drawn or checked until the list is replayed.
    segments_.emplace_back(MoveTo{p});
    return *this;
}

Path& Path::line_to(Point p) {
    segments_.emplace_back(LineTo{p});
    return *this;
}

Path& Path::close() {
    segments_.emplace_back(ClosePath{});
    return *this;
}

Path& Path::rectangle(Point top_left, float width, float height) {
    segments_.emplace_back(RectanglePath{top_left, width, height});
    return *this;
}

Path& Path::arc(Point center, float radius, float start_angle, float end_angle) {
    segments_.emplace_back(ArcPath{center, radius, start_angle, end_angle});
    return *this;
}

void Frame::fill(Path path, Rgba color, FillEdges edges) {
    commands_.emplace_back(FillCommand{std::move(path), color, edges});
}

void Frame::stroke(Path path, Rgba color, StrokeStyle style) {
    commands_.emplace_back(StrokeCommand{std::move(path), color, std::move(style)});
}

void Frame::fill_text(TextItem text) {
    commands_.emplace_back(TextCommand{std::move(text)});
}

std::optional<Frame> draw_program(const CanvasProgram& program, float width, float height) {
    // Written so that a NaN size also draws nothing.
    if (!(width >= 1.0f) || !(height >= 1.0f)) return std::nullopt;
    Frame frame(width, height);
    program.draw(frame);
    return frame;
}

}  // namespace talvora
