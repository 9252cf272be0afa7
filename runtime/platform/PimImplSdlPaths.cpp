// The platform's paths: the running program's file and the settings file in the user's
// application-data folder.
#include "runtime/platform/PimImplSdl.h"

#include "lib/OsNames.h"
#include "lib/UserFolders.h"

#include <filesystem>
#include <system_error>

namespace pimlib {

std::string CPimImplSdl::GetProgramPath() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : lib::FromOsName(path.string());
}

std::string CPimImplSdl::GetSettingsPath() {
    return lib::AppDataFolder("Brambly") + "/settings.ini";
}

}  // namespace pimlib
