// The stand-alone program is assembled in a temporary file in the target's folder, so that the
// final rename replaces the target in one step and a failure on the way leaves it untouched.
#include "ide/core/build/StandAloneBuilder.h"

#include "lib/ExeResources.h"
#include "lib/OsNames.h"
#include "lib/Paths.h"
#include "lib/Text.h"
#include "lib/WholeFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace ide {

namespace {

constexpr mode_t kExecutableMode = 0755;
// mkstemp replaces the six X with a unique part.
constexpr char kTemporarySuffix[] = ".tmpXXXXXX";

// A new file beside target holding bytes with mode 0755; its code-page path, or empty.
std::string WriteExecutableBeside(const std::string& target, const std::string& bytes) {
    const std::string osTarget = lib::ToOsName(target);
    std::string osTemporary = osTarget + kTemporarySuffix;
    const int fd = mkstemp(osTemporary.data());
    if (fd < 0) return {};
    const bool written = fchmod(fd, kExecutableMode) == 0 && lib::WriteAll(fd, bytes) && fsync(fd) == 0;
    if (close(fd) != 0 || !written) {
        unlink(osTemporary.c_str());
        return {};
    }
    // The suffix is ASCII, so the code-page name is the target's with the same suffix.
    return target + osTemporary.substr(osTarget.size());
}

}  // namespace

std::string DefaultExportName(const std::string& sourcePath) {
    return lib::GetFileBaseName(sourcePath);
}

bool IsProgramFileTarget(const std::string& target) {
    return lib::ToUpper(lib::GetFileExtension(target)) == "VMEXE";
}

bool BuildStandAloneProgram(const std::string& runtime, const std::string& target, const std::string& programText,
                            const std::string& programName, const std::string& iconPath) {
    std::error_code error;
    if (std::filesystem::equivalent(lib::ToOsName(runtime), lib::ToOsName(target), error)) return false;
    std::string runtimeBytes;
    if (!lib::ReadWholeFile(runtime, runtimeBytes)) return false;
    const std::string temporary = WriteExecutableBeside(target, runtimeBytes);
    if (temporary.empty()) return false;
    bool built = lib::SetExeResource(temporary, "PROG_ASM", lib::RT_RCDATA, programText) &&
                 lib::SetExeResource(temporary, "PROG_NAME", lib::RT_RCDATA, programName);
    if (built && !iconPath.empty()) lib::SetExeIcon(temporary, "PROG_ICO", iconPath);
    built = built && std::rename(lib::ToOsName(temporary).c_str(), lib::ToOsName(target).c_str()) == 0;
    if (!built) unlink(lib::ToOsName(temporary).c_str());
    return built;
}

}  // namespace ide
