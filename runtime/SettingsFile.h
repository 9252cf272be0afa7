// "settings.ini", where programs keep values between runs: one section per program, every
// section name, key and value stored as upper-case hexadecimal so any byte survives. One object
// is one reading of the file, changed in memory and written back whole on request. What a
// program saves is bounded (its names, its values, its section and the file), so that one
// careless program cannot make every later load and save slow or fill the disk; entries already
// in the file (written by hand or by an older version) are kept as they are.
#pragma once

#include "lib/Text.h"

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
// The most bytes of the whole file: it is read whenever another program changed it and written
// at every save, which stays quick at this size; a larger file (written by hand or an older
// version) is read only this far.
inline constexpr std::size_t kMaxSettingsFileSize = 16 * 1024 * 1024;

class CSettingsFile {
public:
    // Reads and parses the file; a missing file counts as empty, and of a file over the size
    // limit only its first whole lines within it are kept. No lock is needed: the file is only
    // ever replaced whole, by a rename. A file that is there but cannot be read leaves the object
    // unreadable: it gives the defaults, stores nothing and writes nothing.
    explicit CSettingsFile(std::string path);

    bool IsReadable() const { return readable; }
    // The text stored under the (plain) section and key, or the default.
    std::string GetValue(const std::string& section, const std::string& key, const std::string& defaultText) const;
    // Stores the value; stores nothing and returns false when the file is unreadable, the name or
    // the value is too long, or the section or the file would grow past its limit.
    bool SetValue(const std::string& section, const std::string& key, const std::string& value);
    // Replaces the whole file through a temporary file and a rename; for a caller that holds the
    // settings lock. False when nothing was written: the file is unreadable, or the write failed
    // and the old file stays as it was.
    bool Write() const;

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
    SContent content;
    bool readable = true;
};

}  // namespace pimlib
