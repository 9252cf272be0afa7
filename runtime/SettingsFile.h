// "settings.ini", where programs keep values between runs: one section per program, every
// section name, key and value stored as upper-case hexadecimal so any byte survives. One
// object serves one built-in call: it reads the file when made (or takes the copy this process
// read last, when the file has not changed since) and, when a value was set, replaces the whole
// file when it goes. What a program saves is bounded (its names, its values, its section and the
// file), so that one careless program cannot make every later load and save slow or fill the disk;
// entries already in the file (written by hand or by an older version) are kept as they are.
#pragma once

#include "lib/FileLock.h"
#include "lib/Text.h"

#include <chrono>
#include <cstddef>
#include <map>
#include <string>

namespace pimlib {

// The longest stored name, in bytes: far above any name a program gives its values.
inline constexpr std::size_t kMaxStoredNameLength = 256;
// The longest stored value, in bytes: room for a saved game or a high-score table, while a big
// text saved by mistake is refused rather than copied into every later read of the file.
inline constexpr std::size_t kMaxStoredValueLength = 64 * 1024;
// The most bytes one program's section takes in the file (its header and entry lines, in
// hexadecimal): one program cannot crowd out the others.
inline constexpr std::size_t kMaxSectionSize = 1024 * 1024;
// The most bytes of the whole file: it is read at every call and written at every save, which
// stays quick at this size; a larger file (written by hand or an older version) is read only
// this far.
inline constexpr std::size_t kMaxSettingsFileSize = 16 * 1024 * 1024;
// The longest wait for another process's load or save to end: far longer than reading and
// writing the largest file takes, short enough that a program whose store is held by a stuck
// process goes on (its load gives the default, its save stores nothing).
inline constexpr std::chrono::milliseconds kSettingsLockWait{3000};

class CSettingsFile {
public:
    // Reads and parses the file; a missing file counts as empty, and of a file over the size
    // limit only its first whole lines within it are kept. Holds the settings lock until
    // destruction, so that two runtimes saving at once each keep the other's values. A file that
    // is there but cannot be read, or a lock that another process holds past the wait, leaves the
    // store unused: loads give the default, saves store nothing, the file is not replaced.
    explicit CSettingsFile(std::string path);
    // Writes the whole file, through a temporary file and a rename, when a value was set, after
    // removing the temporary files that saves killed in the middle left. A failure is not
    // reported: the old file stays as it was.
    ~CSettingsFile();
    CSettingsFile(const CSettingsFile&) = delete;
    CSettingsFile& operator=(const CSettingsFile&) = delete;

    // The text stored under the (plain) section and key, or the default.
    std::string GetValue(const std::string& section, const std::string& key, const std::string& defaultText) const;
    // Stores the value; stores nothing and returns false when the store is unused, the name or
    // the value is too long, or the section or the file would grow past its limit.
    bool SetValue(const std::string& section, const std::string& key, const std::string& value);

    using Entries = std::map<std::string, std::string, lib::iccmp>;
    // One section as it stands in the file, with the bytes its lines take there.
    struct SSection {
        Entries entries;
        std::size_t size = 0;
    };
    // Encoded section names to their sections, and the bytes of the whole file.
    struct SContent {
        std::map<std::string, SSection, lib::iccmp> sections;
        std::size_t size = 0;
    };

private:
    std::string path;
    lib::CFileLock lock;
    // The process's copy of the file's content, read now or kept from an earlier call; none when
    // the store is unused.
    SContent* content;
    bool dirty = false;
};

}  // namespace pimlib
