// Turning an app link into the download address of its program.
#include "runtime/platform/AppLink.h"

#include "lib/ShareServer.h"
#include "lib/Text.h"

namespace pimlib {

namespace {

constexpr char kScheme[] = "brambly://";
constexpr std::size_t kSchemeLength = sizeof kScheme - 1;

}  // namespace

bool IsAppLink(const std::string& argument) {
    return argument.compare(0, kSchemeLength, kScheme) == 0;
}

std::string AppLinkDownloadUrl(const std::string& appLink) {
    std::string id = IsAppLink(appLink) ? appLink.substr(kSchemeLength) : std::string();
    if (!id.empty() && id.back() == '/') id.pop_back();
    return lib::ShareServerAddress() + "/get.php?id=" + lib::PercentEncode(id);
}

}  // namespace pimlib
