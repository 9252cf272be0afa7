// The list of recently opened files shown in the File menu: newest first, each file once.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace ide {

// The File menu shows this many; older entries drop off the end.
inline constexpr size_t MaxRecentFiles = 8;

class CRecentFileList {
public:
    // Puts path at the top, removing an older entry of the same path.
    void Add(const std::string& path);
    void Remove(const std::string& path);
    const std::deque<std::string>& Files() const { return m_files; }

private:
    std::deque<std::string> m_files;
};

}  // namespace ide
