// Shape geometry without a window: polygon triangulation, wide-line outlines, circle rims.
#include "runtime/platform/ShapeGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pimlib {
namespace {

double TriangleArea(const SPoint& a, const SPoint& b, const SPoint& c) {
    return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

double CoveredArea(const std::vector<SPoint>& triangles) {
    double area = 0;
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
    const Case cases[] = {
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100},
        {"L shape (concave)", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, 300},
        {"bow tie (edges cross)", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, 50},
        {"two points", {{0, 0}, {10, 10}}, 0},
        {"all points equal", {{5, 5}, {5, 5}, {5, 5}}, 0},
        {"not a number", {{0, 0}, {nan, 0}, {10, 10}}, 0},
    };
    for (const Case& c : cases) {
        const std::vector<SPoint> triangles = TriangulatePolygon(c.ring);
        EXPECT_EQ(triangles.size() % 3, 0u) << c.name;
        EXPECT_NEAR(CoveredArea(triangles), c.area, 1e-9) << c.name;
    }
}

TEST(ShapeGeometryTest, HugeCoordinatesStayFinite) {
    const std::vector<SPoint> triangles = TriangulatePolygon({{0, 0}, {1e300, 0}, {0, -1e300}});
    ASSERT_FALSE(triangles.empty());
    for (const SPoint& point : triangles) EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
}

TEST(ShapeGeometryTest, OutlineOfAWideLineIsLeftSideThenRightSideBackwards) {
    SPolylineShape line;
    line.points = {{0, 0}, {10, 0}};
    line.width = 2;
    line.r = 1, line.g = 2, line.b = 3, line.a = 4;
    const SPolygonShape outline = OutlinePolyline(line);
    ASSERT_EQ(outline.points.size(), 4u);
    const SPoint expected[] = {{0, 1}, {10, 1}, {10, -1}, {0, -1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(outline.points[i].x, expected[i].x);
        EXPECT_DOUBLE_EQ(outline.points[i].y, expected[i].y);
    }
    EXPECT_EQ(outline.r + outline.g + outline.b + outline.a, 10);

    line.points = {{3, 3}, {3, 3}, {3, 3}};
    EXPECT_TRUE(OutlinePolyline(line).points.empty());  // every segment has length 0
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
    for (const auto& c : cases) EXPECT_EQ(CircleRimPointCount(c.radius), c.points) << c.radius;
}

TEST(ShapeGeometryTest, ANegativeRadiusMirrorsTheRimThroughTheCentre) {
    SCircleShape circle;
    circle.x = 100, circle.y = 50, circle.radius = -5;
    const std::vector<SPoint> rim = CircleRim(circle);
    ASSERT_EQ(rim.size(), 10u);
    EXPECT_DOUBLE_EQ(rim[0].x, 95);
    EXPECT_DOUBLE_EQ(rim[0].y, 50);
}

}  // namespace
}  // namespace pimlib
