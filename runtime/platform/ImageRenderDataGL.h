// The platform's one kind of image: an OpenGL texture with its size. Images that could not be
// made (undecodable bytes, an empty text) have texture 0 and size 0 and draw nothing.
#pragma once

#include "runtime/ImageRenderData.h"

#include <GL/gl.h>

namespace pimlib {

class CImageRenderDataGL : public IImageRenderData {
public:
    CImageRenderDataGL() = default;
    CImageRenderDataGL(GLuint texture, int width, int height) : texture(texture), width(width), height(height) {}
    CImageRenderDataGL(const CImageRenderDataGL&) = delete;
    CImageRenderDataGL& operator=(const CImageRenderDataGL&) = delete;
    ~CImageRenderDataGL() override { glDeleteTextures(1, &texture); }  // texture 0 is ignored

    double GetWidth() const override { return width; }
    double GetHeight() const override { return height; }

    GLuint texture = 0;
    int width = 0;
    int height = 0;
    GLenum format = GL_RGBA;
};

}  // namespace pimlib
