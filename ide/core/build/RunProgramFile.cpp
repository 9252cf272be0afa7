// Each run's program file in a folder made by mkdtemp (mode 0700, a name no one held before),
// and the file itself created exclusively, so only a file made here is ever written or run.
#include "ide/core/build/RunProgramFile.h"

#include "lib/OsNames.h"
#include "lib/Paths.h"
#include "lib/WholeFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>

namespace ide {

namespace {

constexpr char kRunFolderPattern[] = "/run-XXXXXX";  // mkdtemp fills in the X's
constexpr char kProgramFileName[] = "/prog.vmexe";
constexpr mode_t kProgramFileMode = 0600;  // only this user's runtime reads it

// Writes the bytes to a new file at path (an OS name); 0, or the errno of the failure.
int WriteNewFile(const std::string& path, const std::string& bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kProgramFileMode);
    if (fd < 0) return errno;
    const bool written = lib::WriteAll(fd, bytes);
    const int writeError = written ? 0 : (errno != 0 ? errno : EIO);  // a write of 0 bytes sets none
    if (close(fd) != 0 && written) return errno;
    return writeError;
}

}  // namespace

SRunProgramFile WriteRunProgramFile(const std::string& programText) {
    const lib::STempFolder temp = lib::GetTempFolder();
    if (temp.path.empty()) return {std::string(), temp.refusal};
    std::string folder = lib::ToOsName(temp.path) + kRunFolderPattern;
    if (!mkdtemp(folder.data()))
        return {std::string(), temp.path + " " + lib::WithSystemReason("cannot hold a run's folder", errno)};
    const std::string file = folder + kProgramFileName;
    if (const int error = WriteNewFile(file, programText)) {
        RemoveRunProgramFile(lib::FromOsName(file));
        return {std::string(), lib::FromOsName(file) + " " + lib::WithSystemReason("cannot be written", error)};
    }
    return {lib::FromOsName(file), std::string()};
}

void RemoveRunProgramFile(const std::string& path) {
    if (path.empty()) return;
    const std::string file = lib::ToOsName(path);
    unlink(file.c_str());
    rmdir(file.substr(0, file.rfind('/')).c_str());
}

}  // namespace ide
