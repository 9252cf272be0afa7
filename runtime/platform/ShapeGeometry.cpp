// Shape geometry for the canvas: ring triangulation with GLU's tessellator (pure CPU work,
// no context needed), the segment quads of wide lines and circle rims.
#include "runtime/platform/ShapeGeometry.h"

#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

namespace pimlib {
namespace {

// Collects the tessellator's output. With an edge-flag callback installed the tessellator
// gives plain GL_TRIANGLES, so every three vertices are one triangle.
struct STessellation {
    std::deque<std::array<GLdouble, 3>> vertices;  // stable addresses: handed to the tessellator
    std::vector<SPoint> triangles;
    bool failed = false;
};

void OnBegin(GLenum, void*) {}
void OnEdgeFlag(GLboolean, void*) {}

void OnVertex(void* vertex, void* data) {
    auto* tessellation = static_cast<STessellation*>(data);
    try {
        const auto* coordinates = static_cast<const GLdouble*>(vertex);
        tessellation->triangles.push_back({coordinates[0], coordinates[1]});
    } catch (...) {
        tessellation->failed = true;
    }
}

// A new vertex where edges cross.
void OnCombine(GLdouble coordinates[3], void* [4], GLfloat[4], void** out, void* data) {
    auto* tessellation = static_cast<STessellation*>(data);
    try {
        tessellation->vertices.push_back({coordinates[0], coordinates[1], 0});
        *out = tessellation->vertices.back().data();
    } catch (...) {
        tessellation->failed = true;
        *out = nullptr;
    }
}

void OnError(GLenum, void* data) {
    static_cast<STessellation*>(data)->failed = true;
}

struct SDeleteTessellator {
    void operator()(GLUtesselator* tessellator) const { gluDeleteTess(tessellator); }
};

template <typename Callback>
void SetCallback(GLUtesselator* tessellator, GLenum which, Callback callback) {
    gluTessCallback(tessellator, which, reinterpret_cast<_GLUfuncptr>(callback));
}

}  // namespace

std::vector<SPoint> TriangulateRings(std::span<const std::deque<SPoint>> rings) {
    STessellation tessellation;
    std::vector<std::size_t> ringEnds;  // index in vertices after each ring that is tessellated
    for (const std::deque<SPoint>& ring : rings) {
        if (ring.size() < 3) continue;
        for (const SPoint& point : ring) {
            if (!std::isfinite(point.x) || !std::isfinite(point.y)) return {};
            tessellation.vertices.push_back({std::clamp(point.x, -kMaxTessellatedCoordinate, kMaxTessellatedCoordinate),
                                             std::clamp(point.y, -kMaxTessellatedCoordinate, kMaxTessellatedCoordinate),
                                             0});
        }
        ringEnds.push_back(tessellation.vertices.size());
    }
    if (ringEnds.empty()) return {};

    std::unique_ptr<GLUtesselator, SDeleteTessellator> tessellator(gluNewTess());
    if (!tessellator) return {};
    GLUtesselator* tess = tessellator.get();
    SetCallback(tess, GLU_TESS_BEGIN_DATA, OnBegin);
    SetCallback(tess, GLU_TESS_EDGE_FLAG_DATA, OnEdgeFlag);
    SetCallback(tess, GLU_TESS_VERTEX_DATA, OnVertex);
    SetCallback(tess, GLU_TESS_COMBINE_DATA, OnCombine);
    SetCallback(tess, GLU_TESS_ERROR_DATA, OnError);
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessNormal(tess, 0, 0, 1);

    gluTessBeginPolygon(tess, &tessellation);
    std::size_t ringStart = 0;
    for (const std::size_t ringEnd : ringEnds) {
        gluTessBeginContour(tess);
        for (std::size_t i = ringStart; i < ringEnd; ++i) {
            GLdouble* coordinates = tessellation.vertices[i].data();
            gluTessVertex(tess, coordinates, coordinates);
        }
        gluTessEndContour(tess);
        ringStart = ringEnd;
    }
    gluTessEndPolygon(tess);

    if (tessellation.failed || tessellation.triangles.size() % 3 != 0) return {};
    return std::move(tessellation.triangles);
}

std::vector<std::deque<SPoint>> WideLineRings(const SPolylineShape& line) {
    struct SSegment {
        SPoint from;
        double nx, ny;  // half the width across the segment, to its left
    };
    const double half = line.width * 0.5;
    std::vector<SSegment> segments;
    std::vector<std::deque<SPoint>> rings;
    for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
        const SPoint& p = line.points[i];
        const SPoint& q = line.points[i + 1];
        const double dx = q.x - p.x, dy = q.y - p.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        if (length == 0) continue;
        const double nx = -dy / length * half, ny = dx / length * half;
        segments.push_back({p, nx, ny});
        rings.push_back({{p.x + nx, p.y + ny}, {q.x + nx, q.y + ny}, {q.x - nx, q.y - ny}, {p.x - nx, p.y - ny}});
    }
    // The notch on the outer side of the bend from segment a into segment b, closed by a triangle
    // that turns the way the quads turn (their signed area is negative).
    const auto bevel = [&](const SSegment& a, const SSegment& b) {
        const double turn = a.nx * b.ny - a.ny * b.nx;
        if (turn == 0) return;  // straight on, or straight back
        const double side = turn > 0 ? -1 : 1;
        const SPoint& p = b.from;
        std::deque<SPoint> notch = {p, {p.x + side * a.nx, p.y + side * a.ny}, {p.x + side * b.nx, p.y + side * b.ny}};
        const double area = (notch[1].x - p.x) * (notch[2].y - p.y) - (notch[2].x - p.x) * (notch[1].y - p.y);
        if (area > 0) std::swap(notch[1], notch[2]);
        rings.push_back(std::move(notch));
    };
    for (std::size_t i = 1; i < segments.size(); ++i) bevel(segments[i - 1], segments[i]);
    const bool closed = line.points.front().x == line.points.back().x && line.points.front().y == line.points.back().y;
    if (closed && segments.size() > 1) bevel(segments.back(), segments.front());
    return rings;
}

int CircleRimPointCount(double radius) {
    const double wanted = 3 * radius;
    if (!(wanted >= kMinCircleRimPoints)) return kMinCircleRimPoints;  // NaN too
    if (wanted >= kMaxCircleRimPoints) return kMaxCircleRimPoints;
    return static_cast<int>(wanted);
}

std::vector<SPoint> CircleRim(const SCircleShape& circle) {
    const int count = CircleRimPointCount(circle.radius);
    std::vector<SPoint> rim;
    rim.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double angle = i * 2 * std::numbers::pi / count;
        rim.push_back({circle.x + std::cos(angle) * circle.radius, circle.y + std::sin(angle) * circle.radius});
    }
    return rim;
}

}  // namespace pimlib
