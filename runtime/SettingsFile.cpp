// Reading, looking up and writing "settings.ini": section header lines "[" name "]" and entry
// lines key "=" value, all hexadecimal, every line ending in CR LF.
#include "runtime/SettingsFile.h"

#include "lib/AtomicFile.h"
#include "lib/WholeFile.h"

namespace pimlib {
namespace {

// Each character gives the low four bits of its code, after adding 9 to codes above '9', so
// that 0-9, A-F and a-f give their values; other characters are taken as they come. An odd
// last character makes a byte whose low four bits are 0.
std::string HexDecode(const std::string& hex) {
    auto nibble = [](char c) {
        unsigned code = static_cast<unsigned char>(c);
        if (code > '9') code += 9;
        return code & 0x0F;
    };
    std::string bytes((hex.size() + 1) / 2, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        unsigned value = nibble(hex[2 * i]) << 4;
        if (2 * i + 1 < hex.size()) value |= nibble(hex[2 * i + 1]);
        bytes[i] = static_cast<char>(value);
    }
    return bytes;
}

}  // namespace

CSettingsFile::CSettingsFile(std::string filePath) : path(std::move(filePath)), lock(path) {
    std::string content;
    if (!lib::ReadWholeFile(path, content)) return;
    std::string section;
    for (const std::string& rawLine : lib::SplitLines(content)) {
        const std::string line = lib::Trim(rawLine);
        // "=" alone is an entry too: the empty value stored under the empty name.
        if (line.empty()) continue;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const size_t equals = line.find('=');
        if (equals != std::string::npos) sections[section][line.substr(0, equals)] = line.substr(equals + 1);
    }
}

CSettingsFile::~CSettingsFile() {
    if (dirty) lib::ReplaceFileContents(path, Format());
}

std::string CSettingsFile::GetValue(const std::string& section, const std::string& key,
                                    const std::string& defaultText) const {
    const auto entries = sections.find(lib::HexEncode(section));
    if (entries == sections.end()) return defaultText;
    const auto entry = entries->second.find(lib::HexEncode(key));
    if (entry == entries->second.end()) return defaultText;
    return HexDecode(entry->second);
}

void CSettingsFile::SetValue(const std::string& section, const std::string& key, const std::string& value) {
    dirty = true;
    sections[lib::HexEncode(section)][lib::HexEncode(key)] = lib::HexEncode(value);
}

std::string CSettingsFile::Format() const {
    std::string text;
    for (const auto& [section, entries] : sections) {
        text += "[" + section + "]\r\n";
        for (const auto& [key, value] : entries) text += key + "=" + value + "\r\n";
    }
    return text;
}

}  // namespace pimlib
