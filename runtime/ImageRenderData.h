// An image made and owned by the platform (a decoded picture or a rendered text), held by
// shared pointers; the runtime's image caches keep them and hand them back for drawing.
#pragma once

namespace pimlib {

class IImageRenderData {
public:
    virtual ~IImageRenderData() = default;
    // Size in pixels; 0 when the bytes could not be decoded.
    virtual double GetWidth() const = 0;
    virtual double GetHeight() const = 0;
};

}  // namespace pimlib
