// The user's home, documents, application-data and cache folders, found the way desktops find them.
#include "lib/UserFolders.h"

#include "lib/OsNames.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace lib {

namespace {

// An environment variable's value when it is an absolute path; empty otherwise.
std::string AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? value : "";
}

// Home, configuration and documents folders as UTF-8 names of the system.
std::string OsHome() {
    std::string home = AbsoluteFromEnvironment("HOME");
    if (home.empty()) {
        const passwd* entry = getpwuid(getuid());
        home = entry && entry->pw_dir ? entry->pw_dir : "/";
    }
    return home;
}

// An XDG base folder: the variable's value when it is absolute, else the default under home.
std::string OsBaseFolder(const char* variable, const char* defaultUnderHome) {
    const std::string configured = AbsoluteFromEnvironment(variable);
    return configured.empty() ? OsHome() + defaultUnderHome : configured;
}

std::string OsConfigHome() {
    return OsBaseFolder("XDG_CONFIG_HOME", "/.config");
}

// base + "/" + name, each level created private to the user when missing; the path is returned
// even when that fails.
std::string MadeFolderIn(const std::string& base, const std::string& name) {
    const std::string folder = base + "/" + ToOsName(name);
    for (const std::string& level : {base, folder}) {
        struct stat status;
        if (stat(level.c_str(), &status) != 0) mkdir(level.c_str(), 0700);
    }
    return FromOsName(folder);
}

// The value of XDG_DOCUMENTS_DIR in user-dirs.dirs: a quoted path, absolute or "$HOME/...".
std::string OsDocuments() {
    std::ifstream dirs(OsConfigHome() + "/user-dirs.dirs");
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    for (std::string line; std::getline(dirs, line);) {
        if (line.compare(0, key.size(), key) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.compare(0, 5, "$HOME") == 0) value = OsHome() + value.substr(5);
        if (!value.empty() && value[0] == '/') return value;
    }
    return OsHome() + "/Documents";
}

}  // namespace

std::string HomeFolder() {
    return FromOsName(OsHome());
}

std::string DocumentsFolder() {
    return FromOsName(OsDocuments());
}

std::string AppDataFolder(const std::string& name) {
    return MadeFolderIn(OsConfigHome(), name);
}

std::string CacheFolder(const std::string& name) {
    return MadeFolderIn(OsBaseFolder("XDG_CACHE_HOME", "/.cache"), name);
}

}  // namespace lib
