// The list of recently opened files.
#include "ide/core/desktop/RecentFiles.h"

#include <algorithm>

namespace ide {

void CRecentFileList::Add(const std::string& path) {
    if (path.empty()) return;
    Remove(path);
    m_files.push_front(path);
    if (m_files.size() > MaxRecentFiles) m_files.resize(MaxRecentFiles);
}

void CRecentFileList::Remove(const std::string& path) {
    std::erase(m_files, path);
}

}  // namespace ide
