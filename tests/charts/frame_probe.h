#pragma once

#include <string>
#include <vector>

#include "gui/frame.h"

namespace talvora::test {

// Pulls one kind of command out of a display list, in painting order.
template <typename Command>
std::vector<Command> commands_of(const Frame& frame) {
    std::vector<Command> out;
    for (const DrawCommand& c : frame.commands()) {
        if (const auto* hit = std::get_if<Command>(&c)) out.push_back(*hit);
    }
    return out;
}

inline std::vector<TextItem> texts_of(const Frame& frame) {
    std::vector<TextItem> out;
    for (const TextCommand& c : commands_of<TextCommand>(frame)) out.push_back(c.text);
    return out;
}

inline std::vector<std::string> contents_of(const std::vector<TextItem>& texts) {
    std::vector<std::string> out;
    for (const TextItem& t : texts) out.push_back(t.content);
    return out;
}

// The points a path made only of move/line segments passes through.
inline std::vector<Point> points_of(const Path& path) {
    std::vector<Point> out;
    for (const PathSegment& s : path.segments()) {
        if (const auto* m = std::get_if<MoveTo>(&s)) out.push_back(m->to);
        if (const auto* l = std::get_if<LineTo>(&s)) out.push_back(l->to);
    }
    return out;
}

inline bool is_closed(const Path& path) {
    return !path.segments().empty() && std::holds_alternative<ClosePath>(path.segments().back());
}

// A one-letter tag per command ('F' fill, 'S' stroke, 'T' text) to check painting order.
inline std::string order_of(const Frame& frame) {
    std::string out;
    for (const DrawCommand& c : frame.commands()) out += "FST"[c.index()];
    return out;
}

}  // namespace talvora::test
