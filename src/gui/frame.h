#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "gui/color.h"

namespace talvora {

class CanvasProgram;

struct Point {
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const Point&) const = default;
};

struct MoveTo {
    Point to;
    bool operator==(const MoveTo&) const = default;
};
struct LineTo {
    Point to;
    bool operator==(const LineTo&) const = default;
};
struct ClosePath {
    bool operator==(const ClosePath&) const = default;
};
// An axis-aligned rectangle, a closed sub-path of its own.
struct RectanglePath {
    Point top_left;
    float width = 0.0f;
    float height = 0.0f;
    bool operator==(const RectanglePath&) const = default;
};
// A circular arc; angles in radians, growing clockwise on screen because y grows downward.
// The end may lie more than one turn from the start.
struct ArcPath {
    Point center;
    float radius = 0.0f;
    float start_angle = 0.0f;
    float end_angle = 0.0f;
    bool operator==(const ArcPath&) const = default;
};

using PathSegment = std::variant<MoveTo, LineTo, ClosePath, RectanglePath, ArcPath>;

class Path {
  public:
    Path& move_to(Point p);
    Path& line_to(Point p);
    Path& close();
    Path& rectangle(Point top_left, float width, float height);
    Path& arc(Point center, float radius, float start_angle, float end_angle);

    const std::vector<PathSegment>& segments() const { return segments_; }
    bool operator==(const Path&) const = default;

  private:
    std::vector<PathSegment> segments_;
};

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };

// Lengths of alternating on and off segments, laid along the path from offset.
struct DashPattern {
    std::vector<float> segments;
    float offset = 0.0f;
    bool operator==(const DashPattern&) const = default;
};

struct StrokeStyle {
    float width = 1.0f;
    LineCap cap = LineCap::Butt;
    LineJoin join = LineJoin::Miter;
    std::optional<DashPattern> dash;  // none: solid
    bool operator==(const StrokeStyle&) const = default;

    // Butt caps and miter joins, as every chart stroke uses.
    static StrokeStyle solid(float w) { return StrokeStyle{w, LineCap::Butt, LineJoin::Miter, {}}; }
    static StrokeStyle dashed(float w, float on, float off) {
        return StrokeStyle{w, LineCap::Butt, LineJoin::Miter, DashPattern{{on, off}, 0.0f}};
    }
};

enum class TextAlignX { Left, Center, Right };
enum class TextAlignY { Top, Center, Bottom };

// One line of text in the default sans-serif font. The anchor is placed on the text's line box
// (size * line_height high) by the two alignments.
struct TextItem {
    std::string content;
    Point position;
    Rgba color;
    float size = 16.0f;
    float line_height = 1.2f;  // times size
    TextAlignX align_x = TextAlignX::Left;
    TextAlignY align_y = TextAlignY::Top;
    bool operator==(const TextItem&) const = default;
};

// How a fill's edges meet the pixel grid. Hard: sloped edges are not smoothed, while horizontal
// and vertical edges keep their exact place. It spares much of the cost of a large polygon whose
// sloped edges a smooth line is drawn over anyway.
enum class FillEdges { Smooth, Hard };

struct FillCommand {
    Path path;
    Rgba color;
    FillEdges edges = FillEdges::Smooth;
    bool operator==(const FillCommand&) const = default;
};
struct StrokeCommand {
    Path path;
    Rgba color;
    StrokeStyle style;
    bool operator==(const StrokeCommand&) const = default;
};
struct TextCommand {
    TextItem text;
    bool operator==(const TextCommand&) const = default;
};

using DrawCommand = std::variant<FillCommand, StrokeCommand, TextCommand>;

// A drawing surface of a given size that records what is painted on it, in order, as a display
// list. Coordinates are local pixels, origin top-left, y downward; nothing is clipped.
class Frame {
  public:
    Frame(float width, float height) : width_(width), height_(height) {}

    float width() const { return width_; }
    float height() const { return height_; }

    void fill(Path path, Rgba color, FillEdges edges = FillEdges::Smooth);
    void stroke(Path path, Rgba color, StrokeStyle style);
    void fill_text(TextItem text);

    const std::vector<DrawCommand>& commands() const { return commands_; }

  private:
    float width_;
    float height_;
    std::vector<DrawCommand> commands_;
};

// Lets program paint into a new frame of width x height. Bounds under one pixel on either axis
// give no frame at all.
std::optional<Frame> draw_program(const CanvasProgram& program, float width, float height);

}  // namespace talvora
