// The records the runtime hands to the platform's drawing operations.
// Coordinates are canvas pixels with the origin at the top-left corner and y growing downward;
// colour parts are ints meant to lie in 0-255 (255 = opaque).
#pragma once

#include <deque>
#include <string>

namespace pimlib {

class IImageRenderData;

struct SPoint {
    double x = 0;
    double y = 0;
};

struct SRectangleShape {
    double x1 = 0, y1 = 0;  // one corner
    double x2 = 0, y2 = 0;  // the opposite corner
    int r = 0, g = 0, b = 0, a = 0;
};

struct SPolygonShape {
    std::deque<SPoint> points;
    int r = 0, g = 0, b = 0, a = 0;
};

struct SPolylineShape {
    std::deque<SPoint> points;
    int r = 0, g = 0, b = 0, a = 0;
    double width = 1.0;  // pixels
};

struct SCircleShape {
    double x = 0, y = 0;  // centre
    double radius = 0;
    int r = 0, g = 0, b = 0, a = 0;
};

// The image is not owned: the caller keeps it alive for the duration of the call.
struct SImagePlacement {
    double x = 0, y = 0;  // top-left corner
    IImageRenderData* image = nullptr;
};

// Exactly four corners, in the order top-left, top-right, bottom-right, bottom-left of the image.
struct SImageQuad {
    std::deque<SPoint> corners;
    IImageRenderData* image = nullptr;
};

struct STextImageParams {
    std::string text;
    std::string fontName;
    int size = 0;  // pixels
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    int r = 0, g = 0, b = 0, a = 0;
};

}  // namespace pimlib
