#pragma once

class QPainter;

namespace talvora {

class Frame;

// Replays a display list with QPainter at the painter's current origin, antialiased except for
// fills marked with hard edges. Adds no clipping of its own. Points that are not finite are left
// out: the line resumes at the next finite point instead of running off to the origin.
void paint_frame(QPainter& painter, const Frame& frame);

}  // namespace talvora
