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

}  // namespace lib
