// The geometry behind the canvas's shapes, free of OpenGL state: triangles of a filled
// polygon (GLU's tessellator), the outline polygon of a wide polyline and the rim of a circle.
#pragma once

#include "runtime/PlatformRecords.h"

#include <deque>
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

// The triangles (three points each) that fill the ring of points by the odd-even rule; empty
// for fewer than 3 points, for a point that is not a finite number, or when tessellation fails.
std::vector<SPoint> TriangulatePolygon(const std::deque<SPoint>& ring);

// The polygon that fills a polyline of its width: each segment becomes a quad offset by half the
// width on both sides; the left offsets in order, then the right ones backwards. Segments of
// length 0 are skipped; corners are not joined. Takes the polyline's colour.
SPolygonShape OutlinePolyline(const SPolylineShape& line);

// The number of rim points of a circle: max(10, 3 x radius truncated), capped as above.
int CircleRimPointCount(double radius);

// The rim points of the circle, starting at angle 0 and turning towards +y.
std::vector<SPoint> CircleRim(const SCircleShape& circle);

}  // namespace pimlib
