// Shape geometry for the canvas: polygon triangulation with GLU's tessellator (pure CPU work,
// no context needed), wide-line outlines and circle rims.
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

std::vector<SPoint> TriangulatePolygon(const std::deque<SPoint>& ring) {
    if (ring.size() < 3) return {};
    STessellation tessellation;
    for (const SPoint& point : ring) {
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) return {};
        tessellation.vertices.push_back({std::clamp(point.x, -kMaxTessellatedCoordinate, kMaxTessellatedCoordinate),
                                         std::clamp(point.y, -kMaxTessellatedCoordinate, kMaxTessellatedCoordinate),
                                         0});
    }

    std::unique_ptr<GLUtesselator, SDeleteTessellator> tessellator(gluNewTess());
    if (!tessellator) return {};
    GLUtesselator* tess = tessellator.get();
    SetCallback(tess, GLU_TESS_BEGIN_DATA, OnBegin);
    SetCallback(tess, GLU_TESS_EDGE_FLAG_DATA, OnEdgeFlag);
    SetCallback(tess, GLU_TESS_VERTEX_DATA, OnVertex);
    SetCallback(tess, GLU_TESS_COMBINE_DATA, OnCombine);
    SetCallback(tess, GLU_TESS_ERROR_DATA, OnError);
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    gluTessNormal(tess, 0, 0, 1);

    const std::size_t ringSize = tessellation.vertices.size();
    gluTessBeginPolygon(tess, &tessellation);
    gluTessBeginContour(tess);
    for (std::size_t i = 0; i < ringSize; ++i) {
        GLdouble* coordinates = tessellation.vertices[i].data();
        gluTessVertex(tess, coordinates, coordinates);
    }
    gluTessEndContour(tess);
    gluTessEndPolygon(tess);

    if (tessellation.failed || tessellation.triangles.size() % 3 != 0) return {};
    return std::move(tessellation.triangles);
}

SPolygonShape OutlinePolyline(const SPolylineShape& line) {
    SPolygonShape outline;
    outline.r = line.r;
    outline.g = line.g;
    outline.b = line.b;
    outline.a = line.a;
    if (line.points.size() < 2) return outline;
    const double half = line.width * 0.5;
    std::deque<SPoint> left, right;
    for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
        const SPoint& p = line.points[i];
        const SPoint& q = line.points[i + 1];
        const double dx = q.x - p.x, dy = q.y - p.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        if (length == 0) continue;
        const double nx = -dy / length * half, ny = dx / length * half;
        left.push_back({p.x + nx, p.y + ny});
        left.push_back({q.x + nx, q.y + ny});
        right.push_back({p.x - nx, p.y - ny});
        right.push_back({q.x - nx, q.y - ny});
    }
    outline.points = std::move(left);
    outline.points.insert(outline.points.end(), right.rbegin(), right.rend());
    return outline;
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
