// "settings.ini", where programs keep values between runs: one section per program, every
// section name, key and value stored as upper-case hexadecimal so any byte survives. One
// object serves one built-in call: it reads the whole file when made and, when a value was
// set, replaces the whole file when it goes.
#pragma once

#include "lib/FileLock.h"
#include "lib/Text.h"

#include <map>
#include <string>

namespace pimlib {

class CSettingsFile {
public:
    // Reads and parses the file; a file that cannot be read counts as empty. Holds the
    // settings lock until destruction, so that two runtimes saving at once each keep the
    // other's values.
    explicit CSettingsFile(std::string path);
    // Writes the whole file, through a temporary file and a rename, when a value was set.
    // A failure is not reported: the old file stays as it was.
    ~CSettingsFile();
    CSettingsFile(const CSettingsFile&) = delete;
    CSettingsFile& operator=(const CSettingsFile&) = delete;

    // The text stored under the (plain) section and key, or the default.
    std::string GetValue(const std::string& section, const std::string& key, const std::string& defaultText) const;
    void SetValue(const std::string& section, const std::string& key, const std::string& value);

private:
    // The file's content as the destructor writes it.
    std::string Format() const;

    using Entries = std::map<std::string, std::string, lib::iccmp>;

    std::string path;
    lib::CFileLock lock;
    // Encoded section names to encoded keys to encoded values, as they stand in the file.
    std::map<std::string, Entries, lib::iccmp> sections;
    bool dirty = false;
};

}  // namespace pimlib
