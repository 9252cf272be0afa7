// The preview of a data file a program uses.
#include "ide/core/AssetPreview.h"

#include "ide/core/Html.h"

#include "lib/Paths.h"
#include "lib/Text.h"
#include "lib/WholeFile.h"

#include <stb/stb_image.h>

#include <climits>
#include <optional>
#include <utility>

namespace ide {

namespace {

// The width and height of a picture file; none when it cannot be read or decoded.
std::optional<std::pair<int, int>> PictureSize(const std::string& path) {
    std::string bytes;
    // A file that cannot be read, or that is longer than INT_MAX bytes, is refused, because stb
    // takes the length as an int.
    if (!lib::ReadWholeFile(path, bytes) || bytes.size() > INT_MAX) return std::nullopt;
    int width = 0, height = 0, channels = 0;
    // With 0 requested channels stb decodes the whole picture; the pixels only show that decoding
    // worked and are freed at once, and only the size is kept.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &width, &height, &channels, 0);
    if (!pixels) return std::nullopt;
    stbi_image_free(pixels);
    return std::make_pair(width, height);
}

}  // namespace

std::string AssetPreviewPage(const std::string& path) {
    const std::string escapedPath = HtmlEscape(path);
    // The heading shows just the file name, escaped like the path.
    std::string html = "<h3>" + HtmlEscape(lib::GetFileName(path)) + "</h3>\n";
    html += "<pre><strong>Full Path:</strong> " + escapedPath + "</pre>\n";
    // The extension is compared in upper case, so "a.png" and "A.PNG" both match.
    const std::string extension = lib::ToUpper(lib::GetFileExtension(path));
    if (extension == "PNG" || extension == "JPG") {
        // A picture that fails to decode gets no size line and no image, only its name and path.
        if (const auto size = PictureSize(path)) {
            html += "<pre><strong>Size in pixels:</strong> " + std::to_string(size->first) + "x" +
                    std::to_string(size->second) + "</pre><br>";
            // The src reuses the escaped path, so a quote in the path cannot end the attribute.
            html += "<img src=\"" + escapedPath + "\" style=max-width:100%>\n";
        }
    } else if (extension == "MP3") {
        // An MP3 file gets a player, and any other extension gets only its name and path.
        html += "<audio controls src=\"" + escapedPath + "\" style=width:100%></audio>\n";
    }
    return html;
}

}  // namespace ide
