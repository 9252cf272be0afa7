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

std::string UnusableNameReason(const std::string& osName) {
    const int page = StartupCodePage();
    const std::vector<std::string> missing = CharactersMissingFrom(osName, page);
    if (missing.empty()) return {};
    std::string reason =
        "has letters that Brambly cannot use here (they are not in code page " + std::to_string(page) + "):";
    for (const std::string& character : missing) reason += " " + character;
    return reason;
}

}  // namespace lib
