// Shape geometry without a window: ring triangulation, wide-line segment quads, circle rims.
#include "runtime/platform/ShapeGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pimlib {
namespace {

// Half the absolute cross product of b−a and c−a, so the area comes out positive whichever way the
// triangle winds; for (0,0), (10,0), (0,10) that is |100 − 0| / 2 = 50.
double TriangleArea(const SPoint& a, const SPoint& b, const SPoint& c) {
    return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

// Overlapping triangles are counted twice here, so a sum equal to the ring's true area also shows
// that no part is covered more than once.
double CoveredArea(const std::vector<SPoint>& triangles) {
    double area = 0;
    // Takes each consecutive group of three points as one triangle; the i + 2 bound skips one or
    // two leftover points rather than reading past the end.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
        area += TriangleArea(triangles[i], triangles[i + 1], triangles[i + 2]);
    return area;
}

TEST(ShapeGeometryTest, TriangulatesConvexConcaveAndCrossingRings) {
    struct Case {
        const char* name;
        std::deque<SPoint> ring;
        double area;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The bow tie's edges cross at (5,5), leaving two triangles of 25 each, so 50. The square run
    // round twice must still give 100, not 200.
    const Case cases[] = {
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100},
        {"L shape (concave)", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, 300},
        {"bow tie (edges cross)", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, 50},
        {"running round twice", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100},
        {"two points", {{0, 0}, {10, 10}}, 0},
        {"all points equal", {{5, 5}, {5, 5}, {5, 5}}, 0},
        {"not a number", {{0, 0}, {nan, 0}, {10, 10}}, 0},
    };
    for (const Case& c : cases) {
        // The single ring is passed as a pointer to it and a count of 1.
        const std::vector<SPoint> triangles = TriangulateRings({&c.ring, 1});
        EXPECT_EQ(triangles.size() % 3, 0u) << c.name;
        EXPECT_NEAR(CoveredArea(triangles), c.area, 1e-9) << c.name;
    }
}

TEST(ShapeGeometryTest, HugeCoordinatesStayFinite) {
    // Products of these coordinates (1e300 · 1e300) leave the double range, so the test checks
    // only that every output point is finite, not the area.
    const std::deque<SPoint> ring = {{0, 0}, {1e300, 0}, {0, -1e300}};
    const std::vector<SPoint> triangles = TriangulateRings({&ring, 1});
    ASSERT_FALSE(triangles.empty());
    for (const SPoint& point : triangles) EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
}

TEST(ShapeGeometryTest, AStraightWideLineIsOneQuadPerSegment) {
    SPolylineShape line;
    line.points = {{0, 0}, {10, 0}};
    line.width = 2;
    const std::vector<std::deque<SPoint>> rings = WideLineRings(line);
    ASSERT_EQ(rings.size(), 1u);
    // Each side is offset by half the width, 1, so the 10-long segment becomes corners at y = ±1,
    // an area of 10 · 2 = 20.
    const SPoint expected[] = {{0, 1}, {10, 1}, {10, -1}, {0, -1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(rings[0][i].x, expected[i].x);
        EXPECT_DOUBLE_EQ(rings[0][i].y, expected[i].y);
    }

    line.points = {{3, 3}, {3, 3}, {3, 3}};
    EXPECT_TRUE(WideLineRings(line).empty());  // every segment has length 0
}

// Where edges cross, the tessellator computes new points in single precision.
constexpr double kTessellationTolerance = 1e-4;

// A line 2 wide bent at a right angle: two quads of 20 that overlap in a 1 x 1 square, filled
// once, and the notch outside the bend closed by a triangle of 0.5; bending left or right alike.
// A closed outline has four such bends.
TEST(ShapeGeometryTest, WideLinesFillTheirBends) {
    SPolylineShape line;
    line.width = 2;
    const struct {
        std::deque<SPoint> points;
        double area;
    } cases[] = {
        {{{0, 0}, {10, 0}, {10, 10}}, 20 + 20 - 1 + 0.5},
        {{{0, 0}, {10, 0}, {10, -10}}, 20 + 20 - 1 + 0.5},
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 4 * (20 - 1 + 0.5)},
    };
    for (const auto& c : cases) {
        line.points = c.points;
        // Wide-line rings go through the same triangulation as filled shapes, so the bend's
        // overlap must be covered once for the area to match.
        EXPECT_NEAR(CoveredArea(TriangulateRings(WideLineRings(line))), c.area, kTessellationTolerance);
    }
}

TEST(ShapeGeometryTest, CirclesHaveThreeRimPointsPerPixelOfRadiusWithinBounds) {
    const struct {
        double radius;
        int points;
    } cases[] = {{2, 10},
                 {10, 30},
                 {3.4, 10},
                 {-50, 10},
                 {0, 10},
                 {1e300, kMaxCircleRimPoints},
                 {std::numeric_limits<double>::quiet_NaN(), 10},
                 {std::numeric_limits<double>::infinity(), kMaxCircleRimPoints}};
    // Radius 10 gives 10 · 3 = 30 points. Radius 2 gives 6 and radius 3.4 gives 10.2, and both
    // come out as 10, as do zero, negative and NaN radii. Radii too large for the count, infinity
    // included, stop at kMaxCircleRimPoints.
    for (const auto& c : cases) EXPECT_EQ(CircleRimPointCount(c.radius), c.points) << c.radius;
}

TEST(ShapeGeometryTest, ANegativeRadiusMirrorsTheRimThroughTheCentre) {
    SCircleShape circle;
    circle.x = 100, circle.y = 50, circle.radius = -5;
    // Radius −5 yields 10 points, as −50 does in the table above, and its first point lies 5 left
    // of the centre, at x = 100 − 5 = 95.
    const std::vector<SPoint> rim = CircleRim(circle);
    ASSERT_EQ(rim.size(), 10u);
    EXPECT_DOUBLE_EQ(rim[0].x, 95);
    EXPECT_DOUBLE_EQ(rim[0].y, 50);
}

}  // namespace
}  // namespace pimlib
