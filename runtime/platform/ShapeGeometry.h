// The geometry behind the canvas's shapes, free of OpenGL state: triangles of filled rings
// (GLU's tessellator), the rings that make up a wide polyline and the rim of a circle.
#pragma once

#include "runtime/PlatformRecords.h"

#include <deque>
#include <span>
#include <vector>

namespace pimlib {

// Circles get about three rim points per pixel of radius, at least this many...
inline constexpr int kMinCircleRimPoints = 10;
// ...and at most this many, enough for a circle larger than any monitor, so a huge radius
// cannot make the runtime loop for ever.
inline constexpr int kMaxCircleRimPoints = 30000;
// Points farther out than this are moved onto it before tessellating: far beyond any canvas,
// and it keeps the tessellator's arithmetic finite.
inline constexpr double kMaxTessellatedCoordinate = 1e9;

// The triangles (three points each) that fill the rings together by the non-zero winding rule:
// a simple polygon fills as with any rule, a star keeps its centre, and rings that overlap with
// the same turning fill their overlap once. Rings of fewer than 3 points add nothing; empty when
// a point is not a finite number or tessellation fails.
std::vector<SPoint> TriangulateRings(std::span<const std::deque<SPoint>> rings);

// The rings that together make up a polyline of its width: one quad per segment, offset by half
// the width on both sides (p + n, q + n, q - n, p - n), then at each bend a triangle that closes
// the notch between two quads on the outer side (also where a closed line, whose last point is
// its first, meets itself). All turn the same way, so together they fill their overlaps.
// Segments of length 0 are skipped.
std::vector<std::deque<SPoint>> WideLineRings(const SPolylineShape& line);

// The number of rim points of a circle: max(10, 3 x radius truncated), capped as above.
int CircleRimPointCount(double radius);

// The rim points of the circle, starting at angle 0 and turning towards +y.
std::vector<SPoint> CircleRim(const SCircleShape& circle);

}  // namespace pimlib
