#pragma once

namespace talvora {

class Frame;

// A chart or other drawing that paints itself into a Frame (a display list). The view builds
// programs anew on every rebuild; the widget that shows one keeps its cached picture while
// the new program draws the same thing at the same size.
class CanvasProgram {
  public:
    virtual ~CanvasProgram() = default;
    virtual void draw(Frame& frame) const = 0;
    // True when other is of the same kind and holds equal data.
    virtual bool same_as(const CanvasProgram& other) const = 0;
};

}  // namespace talvora
