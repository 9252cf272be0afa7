// The canvas: an OpenGL texture as large as the largest monitor plus a margin, rendered into
// through a framebuffer object with the fixed-function pipeline, and copied into the window by
// Present. Also image decoding into textures, saved screens (copies made on the card) and
// PNG screenshots of the canvas.
#include "runtime/platform/PimImplGL.h"

#include "lib/PictureLimits.h"
#include "runtime/platform/GlEntryPoints.h"
#include "runtime/platform/ImageRenderDataGL.h"
#include "runtime/platform/ShapeGeometry.h"

#include <GL/glu.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pimlib {
namespace {

// The size in a PNG's header (signature, then the IHDR chunk: length, type, width, height, all
// big-endian), for pictures too large for stb_image even to report.
bool ReadPngHeaderSize(const std::string& bytes, int& width, int& height) {
    // The prefix is compared as raw bytes: the signature, then the IHDR chunk's length and type,
    // just as the header stores them.
    static constexpr char kSignatureAndHeaderType[] = "\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR";
    // sizeof counts the literal's terminating zero, hence the minus one; the literal also holds
    // zero bytes inside it, so a strlen-style length would stop early.
    constexpr std::size_t kPrefixLength = sizeof kSignatureAndHeaderType - 1;
    constexpr std::size_t kSizeFieldsLength = 8;
    // Data that is too short or has another prefix gives false and leaves width and height
    // untouched.
    if (bytes.size() < kPrefixLength + kSizeFieldsLength ||
        bytes.compare(0, kPrefixLength, kSignatureAndHeaderType, kPrefixLength) != 0)
        return false;
    // Reads four bytes at offset as a big-endian number: the bytes 00 00 01 00 give 256.
    const auto field = [&](std::size_t offset) {
        std::uint32_t value = 0;
        // The cast to unsigned char keeps a byte of 0x80 or more from sign-extending into the
        // higher bits.
        for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
        return value;
    };
    const std::uint32_t w = field(kPrefixLength), h = field(kPrefixLength + 4);
    // The results are ints, so a size above INT_MAX is refused along with a zero size.
    if (w == 0 || h == 0 || w > INT_MAX || h > INT_MAX) return false;  // not a valid PNG size
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The writer callback for stbi_write_png_to_func: it appends each piece of PNG output to the
// std::string passed as context.
void AppendToString(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

// Maps one unit to one pixel with y = 0 at the top, because the orthographic bottom is height and
// its top is 0; it ends in modelview mode for the vertex calls that follow.
void IPimImplGL::UsePixelProjection(int width, int height) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, width, height, 0);
    glMatrixMode(GL_MODELVIEW);
}

void IPimImplGL::SetColor(int r, int g, int b, int a) {
    // Each part is scaled from 0..255 and capped at 1 from above: 128 gives about 0.502, while 510
    // gives 1.0, the same as 255.
    glColor4d(std::min(1.0, r / 255.0), std::min(1.0, g / 255.0), std::min(1.0, b / 255.0), std::min(1.0, a / 255.0));
}

GLuint IPimImplGL::CreateTexture(int width, int height, const unsigned char* rgba) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glColor3f(1, 1, 1);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Pixel rows are read as tightly packed bytes, with no padding assumed at row ends.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Nearest filtering copies pixels exactly without blurring; the minifying filter must also
    // drop OpenGL's mipmap default, because without mipmaps the texture would be incomplete and
    // draw nothing.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    // Texturing is switched off again, so shapes drawn later stay untextured.
    glDisable(GL_TEXTURE_2D);
    return texture;
}

void IPimImplGL::CreateCanvas() {
    // The canvas is made once; every later call returns here.
    if (canvasTexture != 0) return;
    const int width = GetMaxWidth(), height = GetMaxHeight();
    canvasTexture = CreateTexture(width, height, nullptr);
    gl.genFramebuffers(1, &framebuffer);
    gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.framebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, canvasTexture, 0);
    const GLenum drawBuffer = GL_COLOR_ATTACHMENT0;
    gl.drawBuffers(1, &drawBuffer);
    // The canvas starts transparent black. Cleared by the card rather than uploaded from a
    // buffer of zeros, which would cost start-up an allocation and two passes over the canvas.
    glClear(GL_COLOR_BUFFER_BIT);
    // Leaves the canvas framebuffer bound with a projection of the canvas's own size.
    UsePixelProjection(width, height);
}

void IPimImplGL::BeginDraw() {
    // Present clears canvasBound, so this setup runs once per frame and not once per shape.
    if (canvasBound) return;
    CreateCanvas();
    gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glEnable(GL_BLEND);
    // Source-over alpha blending: a shape with alpha 128 covers about half of what lies beneath
    // it.
    gl.blendFunci(0, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Needed again because Present switches to the window's smaller projection.
    UsePixelProjection(GetMaxWidth(), GetMaxHeight());
    canvasBound = true;
}

void IPimImplGL::DrawTexture(double x, double y, GLuint texture, bool flip) {
    if (texture == 0) return;
    // A white current colour leaves the texels unchanged under OpenGL's default modulate
    // environment.
    glColor3f(1, 1, 1);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint w = 0, h = 0;
    // The drawn size is read from the texture itself, so callers pass only a position.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    // The canvas is stored bottom row first, so Present passes flip to show it upright.
    const double top = flip ? 1 : 0, bottom = flip ? 0 : 1;
    const auto vertex = [](double s, double t, double vx, double vy) {
        glTexCoord2d(s, t);
        glVertex2d(vx, vy);
    };
    // Two triangles: top-left, bottom-left, bottom-right, and then top-left, bottom-right,
    // top-right.
    glBegin(GL_TRIANGLES);
    vertex(0, top, x, y);
    vertex(0, bottom, x, y + h);
    vertex(1, bottom, x + w, y + h);
    vertex(0, top, x, y);
    vertex(1, bottom, x + w, y + h);
    vertex(1, top, x + w, y);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

void IPimImplGL::FillRectangle(const SRectangleShape& shape) {
    BeginDraw();
    SetColor(shape.r, shape.g, shape.b, shape.a);
    glBegin(GL_TRIANGLES);
    glVertex2d(shape.x1, shape.y1);
    glVertex2d(shape.x2, shape.y1);
    glVertex2d(shape.x2, shape.y2);
    glVertex2d(shape.x1, shape.y1);
    glVertex2d(shape.x2, shape.y2);
    glVertex2d(shape.x1, shape.y2);
    glEnd();
    dirty = true;
}

void IPimImplGL::FillTriangles(const std::vector<SPoint>& triangles, int r, int g, int b, int a) {
    BeginDraw();
    SetColor(r, g, b, a);
    glBegin(GL_TRIANGLES);
    // A count that is not a multiple of three leaves the last vertices out, since OpenGL drops an
    // incomplete triangle.
    for (const SPoint& point : triangles) glVertex2d(point.x, point.y);
    glEnd();
    dirty = true;
}

void IPimImplGL::FillPolygon(const SPolygonShape& shape) {
    // Fewer than three points enclose no area, so nothing is drawn and dirty is left as it was.
    if (shape.points.size() < 3) return;
    FillTriangles(TriangulateRings({&shape.points, 1}), shape.r, shape.g, shape.b, shape.a);
}

void IPimImplGL::DrawPolyline(const SPolylineShape& shape) {
    if (shape.points.size() < 2) return;
    // Only a width of exactly 1.0 is drawn as an OpenGL line strip.
    if (shape.width != 1.0) {
        // The segments' quads and bends filled as one shape: overlaps are covered, and covered
        // once, so a translucent line is equally translucent everywhere.
        const std::vector<std::deque<SPoint>> rings = WideLineRings(shape);
        // When no rings come back, nothing is drawn and the canvas is not marked dirty.
        if (!rings.empty()) FillTriangles(TriangulateRings(rings), shape.r, shape.g, shape.b, shape.a);
        return;
    }
    BeginDraw();
    SetColor(shape.r, shape.g, shape.b, shape.a);
    glLineWidth(1);
    // There and back again, so the last point is drawn too.
    glBegin(GL_LINE_STRIP);
    for (const SPoint& point : shape.points) glVertex2d(point.x - 0.5, point.y - 0.5);
    for (auto point = shape.points.rbegin(); point != shape.points.rend(); ++point)
        glVertex2d(point->x - 0.5, point->y - 0.5);
    glEnd();
    dirty = true;
}

void IPimImplGL::FillCircle(const SCircleShape& shape) {
    BeginDraw();
    SetColor(shape.r, shape.g, shape.b, shape.a);
    glBegin(GL_TRIANGLE_FAN);
    for (const SPoint& point : CircleRim(shape)) glVertex2d(point.x, point.y);
    glEnd();
    dirty = true;
}

std::shared_ptr<IImageRenderData> IPimImplGL::LoadImageFromBytes(const std::string& bytes) {
    auto image = std::make_shared<CImageRenderDataGL>();
    // Empty data, or data too long for stb_image's int length, gives an image with no texture and
    // a size of 0 x 0.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return image;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // The PNG header is tried only when stb_image cannot even read the size.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels) && !ReadPngHeaderSize(bytes, width, height))
        return image;
    if (width <= 0 || height <= 0) return image;
    // Too large to decode: the picture keeps the size its header gives, so that a program can
    // tell it from broken data, but has no texture and so never draws.
    if (!lib::IsDecodablePictureSize(width, height)) {
        image->width = width;
        image->height = height;
        return image;
    }
    // Requesting four channels yields RGBA whatever the file holds; channels receives the file's
    // own count.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (pixels == nullptr) return image;
    image->texture = CreateTexture(width, height, pixels);
    image->width = width;
    image->height = height;
    // glTexImage2D has already copied the pixels, so they can be freed here.
    stbi_image_free(pixels);
    return image;
}

void IPimImplGL::DrawImage(const SImagePlacement& placement) {
    BeginDraw();
    // A null image or one of another kind draws nothing, yet the canvas is still marked dirty.
    if (auto* image = dynamic_cast<CImageRenderDataGL*>(placement.image))
        DrawTexture(placement.x, placement.y, image->texture, false);
    dirty = true;
}

void IPimImplGL::DrawImageQuad(const SImageQuad& quad) {
    BeginDraw();
    auto* image = dynamic_cast<CImageRenderDataGL*>(quad.image);
    if (image != nullptr && image->texture != 0 && quad.corners.size() == 4) {
        glColor3f(1, 1, 1);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, image->texture);
        const auto corner = [&](int i, double s, double t) {
            glTexCoord2d(s, t);
            glVertex2d(quad.corners[i].x, quad.corners[i].y);
        };
        glBegin(GL_TRIANGLES);
        // Corners 0 to 3 take the texture's top-left, top-right, bottom-right and bottom-left; the
        // two triangles share the diagonal from corner 0 to corner 2.
        corner(0, 0, 0);
        corner(3, 0, 1);
        corner(2, 1, 1);
        corner(0, 0, 0);
        corner(2, 1, 1);
        corner(1, 1, 0);
        glEnd();
        glDisable(GL_TEXTURE_2D);
    }
    dirty = true;
}

void IPimImplGL::ClearScreen() {
    BeginDraw();
    // The clear colour is never changed here, so this is OpenGL's default of transparent black.
    glClear(GL_COLOR_BUFFER_BIT);
    dirty = true;
}

void IPimImplGL::Present() {
    ShowWindowIfHidden();
    // Finishes the queued canvas drawing before the canvas is read as a texture.
    glFlush();
    // Lets a Present that comes before any drawing still show a canvas.
    CreateCanvas();
    gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    // With blending off, the canvas replaces the window's pixels, alpha included.
    gl.disablei(GL_BLEND, 0);
    // The canvas is larger than the window, so drawing it at 0, 0 cuts off whatever lies outside
    // the client area.
    UsePixelProjection(GetWidth(), GetHeight());
    canvasBound = false;
    glClear(GL_COLOR_BUFFER_BIT);
    DrawTexture(0, 0, canvasTexture, true);
    glFlush();
    SwapWindowBuffers();
    glFlush();
    dirty = false;
}

void IPimImplGL::SaveScreen(const std::string& name) {
    BeginDraw();
    // Deleting any earlier copy under the same name first keeps its texture from being leaked.
    DeleteScreen(name);
    const int width = GetMaxWidth(), height = GetMaxHeight();
    const GLuint copy = CreateTexture(width, height, nullptr);
    // BeginDraw above ensures the canvas exists before it is copied.
    gl.copyImageSubData(canvasTexture, GL_TEXTURE_2D, 0, 0, 0, 0, copy, GL_TEXTURE_2D, 0, 0, 0, 0, width, height, 1);
    savedScreens[name] = copy;
    dirty = true;
}

bool IPimImplGL::RestoreScreen(const std::string& name) {
    const auto saved = savedScreens.find(name);
    if (saved == savedScreens.end()) return false;
    // Drawing still queued for the canvas would otherwise land on top of the copy (Mesa's
    // llvmpipe does not finish it first).
    glFlush();
    gl.copyImageSubData(saved->second, GL_TEXTURE_2D, 0, 0, 0, 0, canvasTexture, GL_TEXTURE_2D, 0, 0, 0, 0,
                        GetMaxWidth(), GetMaxHeight(), 1);
    dirty = true;
    return true;
}

bool IPimImplGL::DeleteScreen(const std::string& name) {
    const auto saved = savedScreens.find(name);
    if (saved == savedScreens.end()) return false;
    // The texture is freed while the iterator is still valid, and the entry is erased after.
    glDeleteTextures(1, &saved->second);
    savedScreens.erase(saved);
    return true;
}

void IPimImplGL::Screenshot(int x1, int y1, int x2, int y2, std::string& png) {
    // Presenting first finishes all drawing, so the canvas that is read is complete.
    Present();
    const int canvasWidth = GetMaxWidth(), canvasHeight = GetMaxHeight();
    // The rectangle is clipped to the canvas, not to the window: with x1 = -10 and x2 = 50, the
    // result is left 0 and right 50, a width of 50.
    const int left = std::clamp(x1, 0, canvasWidth), right = std::clamp(x2, 0, canvasWidth);
    const int top = std::clamp(y1, 0, canvasHeight), bottom = std::clamp(y2, 0, canvasHeight);
    if (right <= left || bottom <= top) return;
    const int width = right - left, height = bottom - top;
    // size_t keeps the byte counts from overflowing an int on a large canvas.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;

    // The canvas is stored bottom row first (the pixel projection puts y = 0 at the top).
    std::vector<unsigned char> pixels(rowBytes * height);
    gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // OpenGL counts rows from the bottom: on a canvas 1094 high, top 10 and bottom 110 read 100
    // rows starting at row 984.
    glReadPixels(left, canvasHeight - bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    gl.bindFramebuffer(GL_FRAMEBUFFER, 0);

    std::vector<unsigned char> topFirst(pixels.size());
    for (int row = 0; row < height; ++row)
        std::memcpy(&topFirst[row * rowBytes], &pixels[(height - 1 - row) * rowBytes], rowBytes);
    // The alpha bytes are set to 255, so the PNG is opaque whatever alpha the canvas holds.
    for (std::size_t alpha = 3; alpha < topFirst.size(); alpha += 4) topFirst[alpha] = 255;

    std::string encoded;
    // png is replaced only when encoding succeeds; a failure leaves it unchanged.
    if (stbi_write_png_to_func(AppendToString, &encoded, width, height, 4, topFirst.data(), static_cast<int>(rowBytes)))
        png = std::move(encoded);
}

}  // namespace pimlib
