// The largest picture the runtime decodes, and so the largest the IDE's preview decodes: a
// crafted header or a small file of a huge picture must not make either allocate without bound.
// A larger picture keeps the size its header gives but is not decoded.
#pragma once

namespace lib {

// 16384 is a common texture limit; 64 Mi pixels take 256 MiB decoded.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr long long kMaxPicturePixels = 64LL * 1024 * 1024;

// True when a picture of this size, as its header gives it, may be decoded.
constexpr bool IsDecodablePictureSize(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           static_cast<long long>(width) * height <= kMaxPicturePixels;
}

}  // namespace lib
