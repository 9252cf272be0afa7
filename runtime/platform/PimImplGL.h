// The OpenGL half of the platform: an abstract base that implements the canvas operations of
// the platform interface (drawing into an off-screen canvas, images, saved screens, screenshots)
// and leaves the window and system operations to the concrete platform class.
#pragma once

#include "runtime/PimImpl.h"

#include <GL/gl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pimlib {

class IPimImplGL : public IPimImpl {
public:
    void FillRectangle(const SRectangleShape& shape) override;
    void FillPolygon(const SPolygonShape& shape) override;
    void DrawPolyline(const SPolylineShape& shape) override;
    void FillCircle(const SCircleShape& shape) override;
    std::shared_ptr<IImageRenderData> LoadImageFromBytes(const std::string& bytes) override;
    void DrawImage(const SImagePlacement& placement) override;
    void DrawImageQuad(const SImageQuad& quad) override;
    void ClearScreen() override;
    void Present() override;
    void SaveScreen(const std::string& name) override;
    bool RestoreScreen(const std::string& name) override;
    bool DeleteScreen(const std::string& name) override;
    // Reads the canvas itself (what Present shows), clipped to the canvas, with opaque alpha;
    // a rectangle with nothing of the canvas inside leaves png unchanged.
    void Screenshot(int x1, int y1, int x2, int y2, std::string& png) override;

    // Hooks that Present calls; empty here. The concrete platform makes its window visible
    // and swaps its buffers.
    virtual void ShowWindowIfHidden() {}
    virtual void SwapWindowBuffers() {}

protected:
    // Creates the canvas texture and its framebuffer; once, when the canvas is first drawn into
    // or shown (a program that does neither never pays for a canvas as large as the monitor).
    // Needs the current context with its entry points fetched.
    void CreateCanvas();
    // Makes the canvas the render target with blending and the pixel projection; once after
    // each Present.
    void BeginDraw();
    // A width x height texture whose pixels are rgba (first row at the top); with rgba null its
    // pixels are undefined until drawn or copied over.
    GLuint CreateTexture(int width, int height, const unsigned char* rgba);
    // Draws the texture at its own size with its top-left corner at x, y; flip turns it upside down.
    void DrawTexture(double x, double y, GLuint texture, bool flip);

    GLuint canvasTexture = 0;
    GLuint framebuffer = 0;                      // renders into canvasTexture
    bool canvasBound = false;                    // canvas framebuffer, blending and projection are set up
    std::map<std::string, GLuint> savedScreens;  // byte-for-byte names
    bool dirty = true;                           // the canvas changed since the last Present

private:
    void UsePixelProjection(int width, int height);
    void SetColor(int r, int g, int b, int a);
    // Fills the triangles (three points each) in the colour.
    void FillTriangles(const std::vector<SPoint>& triangles, int r, int g, int b, int a);
};

}  // namespace pimlib
