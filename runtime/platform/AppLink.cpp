// Turning an app link into the download address of its program.
#include "runtime/platform/AppLink.h"

#include "lib/ShareServer.h"

namespace pimlib {

namespace {

constexpr char kScheme[] = "brambly://";
constexpr std::size_t kSchemeLength = sizeof kScheme - 1;

// Every byte but the unreserved characters of a URL becomes "%" and two hexadecimal digits, so
// no id can add a parameter or change the path.
std::string PercentEncode(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char byte : text) {
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            encoded += static_cast<char>(byte);
        } else {
            encoded += '%';
            encoded += hex[byte >> 4];
            encoded += hex[byte & 0x0F];
        }
    }
    return encoded;
}

}  // namespace

bool IsAppLink(const std::string& argument) {
    return argument.compare(0, kSchemeLength, kScheme) == 0;
}

std::string AppLinkDownloadUrl(const std::string& appLink) {
    std::string id = IsAppLink(appLink) ? appLink.substr(kSchemeLength) : std::string();
    if (!id.empty() && id.back() == '/') id.pop_back();
    return lib::ShareServerAddress() + "/get.php?id=" + PercentEncode(id);
}

}  // namespace pimlib
