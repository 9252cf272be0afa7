// File names at the boundary to the operating system, converted with the start-up page.
#include "lib/OsNames.h"

#include "lib/CodePages.h"

namespace lib {

std::string ToOsName(const std::string& name) {
    return CodePageToUtf8(name, StartupCodePage());
}

std::string FromOsName(const std::string& osName) {
    return Utf8ToCodePage(osName, StartupCodePage());
}

std::string UnusablePathReason(const std::string& osPath) {
    const int page = StartupCodePage();
    // Letters of the whole path that the start-up page lacks; none means an empty reason.
    const std::vector<std::string> missing = CharactersMissingFrom(osPath, page);
    if (missing.empty()) return {};
    const std::size_t separator = osPath.rfind('/');
    const std::string fileName = separator == std::string::npos ? osPath : osPath.substr(separator + 1);
    // The name after the last "/" is checked again to place the blame: "its folder" only when the
    // name itself lacks nothing, else "its name", even when the folder lacks letters too; the list
    // still covers the whole path.
    std::string reason = CharactersMissingFrom(fileName, page).empty() ? "its folder" : "its name";
    reason += " has letters that Brambly cannot use here (they are not in code page " + std::to_string(page) + "):";
    for (const std::string& character : missing) reason += " " + character;
    return reason;
}

}  // namespace lib
