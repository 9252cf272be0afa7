// Reading, looking up and writing "settings.ini": section header lines "[" name "]" and entry
// lines key "=" value, all hexadecimal, every line ending in CR LF.
#include "runtime/SettingsFile.h"

#include "lib/AtomicFile.h"
#include "lib/WholeFile.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>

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
bool Put(CSettingsFile::SContent& content, const std::string& section, std::string key, std::string value,
         bool saving) {
    if (saving && ((key.size() + 1) / 2 > kMaxStoredNameLength || (value.size() + 1) / 2 > kMaxStoredValueLength))
        return false;
    const auto found = content.sections.find(section);
    const bool newSection = found == content.sections.end();
    const std::size_t header = newSection ? HeaderLineSize(section) : 0;
    // Where the key is, or goes: straight at the end for keys that come in order, as those of a
    // file this system wrote do, so that reading a full file takes one look per line.
    CSettingsFile::Entries::iterator at;
    bool exists = false;
    std::size_t replaced = 0;
    if (!newSection) {
        CSettingsFile::Entries& entries = found->second.entries;
        const bool last = entries.empty() || lib::iccmp{}(std::prev(entries.end())->first, key);
        at = last ? entries.end() : entries.lower_bound(key);
        exists = at != entries.end() && !lib::iccmp{}(key, at->first);
        if (exists) replaced = EntryLineSize(at->first, at->second);
    }
    const std::size_t added = header + EntryLineSize(key, value);
    const std::size_t sectionSize = (newSection ? 0 : found->second.size) + added - replaced;
    const std::size_t fileSize = content.size + added - replaced;
    // A section or file already over its limit (as read) may still shrink.
    const bool grows = added > replaced;
    if (grows && (fileSize > kMaxSettingsFileSize || (saving && sectionSize > kMaxSectionSize))) return false;
    CSettingsFile::SSection& target = newSection ? content.sections[section] : found->second;
    if (exists)
        at->second = std::move(value);  // the key, in any case of its digits, keeps its spelling
    else
        target.entries.emplace_hint(newSection ? target.entries.end() : at, std::move(key), std::move(value));
    target.size = sectionSize;
    content.size = fileSize;
    return true;
}

constexpr std::string_view kBlanks = " \t\r\n";

// The line without the blanks, tabs, CRs and LFs at its ends.
std::string_view Trimmed(std::string_view line) {
    const std::size_t first = line.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(kBlanks) - first + 1);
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
    // Lines end at LF; a CR anywhere in a line is dropped, and blanks at its ends. The lines are
    // looked at in place, since a full file has hundreds of thousands of them.
    std::string section;
    std::string withoutCr;
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = Trimmed(std::string_view(text).substr(start, end - start));
        if (line.find('\r') != std::string_view::npos) {
            withoutCr.assign(line);
            std::erase(withoutCr, '\r');
            line = withoutCr;
        }
        // "=" alone is an entry too: the empty value stored under the empty name.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            section.assign(line.substr(1, line.size() - 2));
        } else if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
            Put(content, section, std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)), false);
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    return content;
}

std::string Format(const CSettingsFile::SContent& content) {
    std::string text;
    text.reserve(content.size);
    for (const auto& [section, entries] : content.sections) {
        text.append("[").append(section).append("]\r\n");
        for (const auto& [key, value] : entries.entries) text.append(key).append("=").append(value).append("\r\n");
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
