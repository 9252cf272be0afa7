// Reading, looking up and writing "settings.ini": section header lines "[" name "]" and entry
// lines key "=" value, all hexadecimal, every line ending in CR LF.
#include "runtime/SettingsFile.h"

#include "lib/AtomicFile.h"
#include "lib/WholeFile.h"

#include <optional>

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

constexpr std::size_t kLineEndSize = 2;  // CR LF

std::size_t HeaderLineSize(const std::string& section) {
    return 1 + section.size() + 1 + kLineEndSize;
}

std::size_t EntryLineSize(const std::string& key, const std::string& value) {
    return key.size() + 1 + value.size() + kLineEndSize;
}

// Puts the encoded entry into the content, unless it would make the file grow past its size limit.
// An entry a program saves must also keep its name and value within their limits and not make
// its section grow past that limit; an entry read from the file is kept as it stands. False when
// the entry was not put.
bool Put(CSettingsFile::SContent& content, const std::string& section, const std::string& key, const std::string& value,
         bool saving) {
    if (saving && ((key.size() + 1) / 2 > kMaxStoredNameLength || (value.size() + 1) / 2 > kMaxStoredValueLength))
        return false;
    const auto found = content.sections.find(section);
    const std::size_t header = found == content.sections.end() ? HeaderLineSize(section) : 0;
    std::size_t replaced = 0;
    if (found != content.sections.end()) {
        const auto entry = found->second.entries.find(key);
        if (entry != found->second.entries.end()) replaced = EntryLineSize(entry->first, entry->second);
    }
    const std::size_t added = header + EntryLineSize(key, value);
    const std::size_t sectionSize = (header ? 0 : found->second.size) + added - replaced;
    const std::size_t fileSize = content.size + added - replaced;
    // A section or file already over its limit (as read) may still shrink.
    const bool grows = added > replaced;
    if (grows && (fileSize > kMaxSettingsFileSize || (saving && sectionSize > kMaxSectionSize))) return false;
    CSettingsFile::SSection& target = content.sections[section];
    target.entries[key] = value;  // an existing key, in any case of its digits, keeps its spelling
    target.size = sectionSize;
    content.size = fileSize;
    return true;
}

// The content of the file (empty when there is none): of a file over the size limit only its
// whole lines within the limit. None when the file is there but cannot be read.
std::optional<CSettingsFile::SContent> Read(const std::string& path) {
    CSettingsFile::SContent content;
    std::string text;
    const lib::ReadOutcome outcome = lib::ReadFileStart(path, text, kMaxSettingsFileSize + 1);
    if (outcome == lib::ReadOutcome::Missing) return content;
    if (outcome != lib::ReadOutcome::Read) return std::nullopt;
    if (text.size() > kMaxSettingsFileSize) text.erase(text.rfind('\n', kMaxSettingsFileSize - 1) + 1);
    std::string section;
    for (const std::string& rawLine : lib::SplitLines(text)) {
        const std::string line = lib::Trim(rawLine);
        // "=" alone is an entry too: the empty value stored under the empty name.
        if (line.empty()) continue;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const size_t equals = line.find('=');
        if (equals != std::string::npos) Put(content, section, line.substr(0, equals), line.substr(equals + 1), false);
    }
    return content;
}

std::string Format(const CSettingsFile::SContent& content) {
    std::string text;
    text.reserve(content.size);
    for (const auto& [section, entries] : content.sections) {
        text += "[" + section + "]\r\n";
        for (const auto& [key, value] : entries.entries) text += key + "=" + value + "\r\n";
    }
    return text;
}

}  // namespace

CSettingsFile::CSettingsFile(std::string filePath) : path(std::move(filePath)) {
    std::optional<SContent> read = Read(path);
    readable = read.has_value();
    if (read) content = std::move(*read);
}

bool CSettingsFile::Write() const {
    return readable && lib::ReplaceFileContents(path, Format(content));
}

std::string CSettingsFile::GetValue(const std::string& section, const std::string& key,
                                    const std::string& defaultText) const {
    if (!readable) return defaultText;
    const auto entries = content.sections.find(lib::HexEncode(section));
    if (entries == content.sections.end()) return defaultText;
    const auto entry = entries->second.entries.find(lib::HexEncode(key));
    if (entry == entries->second.entries.end()) return defaultText;
    return HexDecode(entry->second);
}

bool CSettingsFile::SetValue(const std::string& section, const std::string& key, const std::string& value) {
    return readable && Put(content, lib::HexEncode(section), lib::HexEncode(key), lib::HexEncode(value), true);
}

}  // namespace pimlib
