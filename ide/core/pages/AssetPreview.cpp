// The preview page of a data file.
#include "ide/core/pages/AssetPreview.h"

#include "compiler/Compiler.h"
#include "lib/OsNames.h"
#include "lib/Paths.h"
#include "lib/PictureLimits.h"
#include "lib/Text.h"
#include "lib/WholeFile.h"

#include <stb/stb_image.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

namespace ide {

namespace {

struct SImageSize {
    int width = 0;
    int height = 0;
};

// The size of the image the bytes hold, when they decode. A picture larger than the runtime
// decodes is refused by the size in its header, before any decoding.
std::optional<SImageSize> DecodedImageSize(const std::string& bytes) {
    // stb_image takes the length as an int.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    SImageSize size;
    int channels = 0;
    if (!stbi_info_from_memory(data, length, &size.width, &size.height, &channels) ||
        !lib::IsDecodablePictureSize(size.width, size.height))
        return std::nullopt;
    stbi_uc* pixels = stbi_load_from_memory(data, length, &size.width, &size.height, &channels, 0);
    if (pixels == nullptr) return std::nullopt;
    stbi_image_free(pixels);
    return size;
}

bool IsUnreservedUrlByte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::strchr("-._~/", c) != nullptr;
}

// A file URL of the path, every byte outside the unreserved set percent-encoded, so that
// "#", "%" or "?" in a file name stay part of the name.
std::string FileUrl(const std::string& path) {
    static const char kHexDigits[] = "0123456789ABCDEF";
    const std::string osName = lib::ToOsName(path);
    std::string url = osName.starts_with('/') ? "file://" : "";
    for (unsigned char c : osName) {
        if (c != 0 && IsUnreservedUrlByte(c)) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHexDigits[c >> 4];
            url += kHexDigits[c & 0x0F];
        }
    }
    return url;
}

std::string ImagePreview(const std::string& path) {
    std::string bytes;
    // No larger than the compiler embeds, which is as large as a text the runtime takes in.
    if (!lib::ReadWholeFile(path, bytes, basic::kMaxSourceFileSize)) return std::string();
    const std::optional<SImageSize> size = DecodedImageSize(bytes);
    if (!size) return std::string();
    return "<pre><strong>Size in pixels:</strong> " + std::to_string(size->width) + "x" + std::to_string(size->height) +
           "</pre><br><img src=\"" + lib::HtmlEscape(FileUrl(path)) + "\" style=max-width:100%>\n";
}

std::string SoundPreview(const std::string& path) {
    return "<a href=\"" + lib::HtmlEscape(kPlayLinkScheme + path) + "\">Play</a>\n";
}

}  // namespace

std::string AssetPreviewHtml(const std::string& path) {
    std::string html = "<h3>" + lib::HtmlEscape(lib::GetFileName(path)) + "</h3>\n";
    html += "<pre><strong>Full Path:</strong> " + lib::HtmlEscape(path) + "</pre>\n";
    // Only a regular file is shown or played: a pipe would hold the window waiting for a writer.
    std::error_code error;
    if (!std::filesystem::is_regular_file(lib::ToOsName(path), error)) return html;
    const std::string extension = lib::ToUpper(lib::GetFileExtension(path));
    if (extension == "PNG" || extension == "JPG") html += ImagePreview(path);
    if (extension == "MP3") html += SoundPreview(path);
    return html;
}

}  // namespace ide
