// The first-start copy of the sample programs into the user's documents.
#include "ide/core/desktop/SampleFolder.h"

#include "lib/OsNames.h"
#include "lib/UserFolders.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <filesystem>

namespace ide {

namespace fs = std::filesystem;

std::string UserSamplesFolder() {
    return lib::DocumentsFolder() + "/Brambly/Samples";
}

SampleCopy CopySamplesOnFirstStart(const std::string& shippedSamples) {
    const fs::path target = lib::ToOsName(UserSamplesFolder());
    std::error_code error;
    // symlink_status makes a dangling link count as existing too, so it is left alone.
    if (fs::exists(fs::symlink_status(target, error))) return SampleCopy::AlreadyThere;

    const fs::path source = lib::ToOsName(shippedSamples);
    if (!fs::is_directory(source, error)) return SampleCopy::Failed;
    fs::create_directories(target.parent_path(), error);
    if (error) return SampleCopy::Failed;

    fs::path partial = target;
    // The process id keeps two IDE starts apart. Clearing the folder first removes a leftover of
    // an earlier run that had the same id.
    partial += ".partial-" + std::to_string(getpid());
    fs::remove_all(partial, error);
    fs::copy(source, partial, fs::copy_options::recursive, error);
    // RENAME_NOREPLACE fails when the target appeared after the first check, so a folder made
    // meanwhile is never replaced.
    if (!error && renameat2(AT_FDCWD, partial.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        return SampleCopy::Copied;
    }
    // When the rename failed because another start got there first, that counts as AlreadyThere;
    // the partial copy is removed either way.
    const bool appeared = fs::exists(fs::symlink_status(target, error));
    fs::remove_all(partial, error);
    return appeared ? SampleCopy::AlreadyThere : SampleCopy::Failed;
}

}  // namespace ide
