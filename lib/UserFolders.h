// The user's folders as the desktop defines them (XDG): the home folder, the documents folder,
// the application-data folder that holds "settings.ini" and the cache folder. All results are code-page text.
#pragma once

#include <string>

namespace lib {

// $HOME when it is an absolute path, else the home folder of the user's account entry.
std::string HomeFolder();

// XDG_DOCUMENTS_DIR from "user-dirs.dirs" in the configuration folder, else ~/Documents.
std::string DocumentsFolder();

// The configuration folder ($XDG_CONFIG_HOME when absolute, else ~/.config) + "/" + name. The
// folder is created (one level, private to the user) when it is missing; the path is returned
// even when that fails.
std::string AppDataFolder(const std::string& name);

// The cache folder ($XDG_CACHE_HOME when absolute, else ~/.cache) + "/" + name, created as
// AppDataFolder creates its folder.
std::string CacheFolder(const std::string& name);

}  // namespace lib
