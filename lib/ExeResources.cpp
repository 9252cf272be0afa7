// The resource table appended to an executable, its writer and its reader.
// Layout behind the program's own bytes: the entries' data, the directory, then a 32-byte footer
// (table start, directory offset, entry count, version, magic), all little-endian. The reader
// trusts nothing: every offset and size is checked against the file before it is used.
#include "lib/ExeResources.h"

#include "lib/AtomicFile.h"
#include "lib/LittleEndian.h"
#include "lib/OsNames.h"
#include "lib/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace lib {

namespace {

// The magic fills the footer's last eight bytes. It is the first thing the reader checks.
constexpr char kMagic[8] = {'B', 'R', 'M', 'B', 'L', 'R', 'E', 'S'};
constexpr std::uint32_t kVersion = 1;
// The footer is 8 + 8 + 4 + 4 + 8 = 32 bytes.
constexpr std::uint64_t kFooterSize = 8 + 8 + 4 + 4 + sizeof kMagic;
// Smallest directory entry: two numeric ids (1 + 4 bytes each), language, offset and size.
constexpr std::uint64_t kMinEntrySize = 5 + 5 + 2 + 8 + 8;
// A directory larger than this is taken as damage, not read into memory.
constexpr std::uint64_t kMaxDirectorySize = 16u * 1024 * 1024;
// The icon group is a 6-byte header plus one 14-byte image entry, as written by MakeIconGroup.
constexpr std::size_t kIconGroupSize = 20;

// Reads little-endian numbers and ids from a byte range; every read checks the range first.
class CReader {
public:
    // Only a reference is held, so the string must outlive the reader.
    explicit CReader(const std::string& bytes) : bytes(bytes) {}

    bool Number(std::uint64_t& value, int size) {
        // position never exceeds bytes.size(), so the subtraction cannot wrap. A short read leaves
        // value and position unchanged.
        if (bytes.size() - position < static_cast<std::size_t>(size)) return false;
        value = ReadLittleEndian(bytes.data() + position, size);
        position += static_cast<std::size_t>(size);
        return true;
    }

    // Kind 0 is followed by a 4-byte number. Kind 1 is followed by a 4-byte length and that many
    // bytes of text. Any other kind fails, and so does a length longer than what remains.
    bool Id(std::optional<SResourceId>& id) {
        std::uint64_t kind = 0, value = 0;
        if (!Number(kind, 1) || !Number(value, 4)) return false;
        if (kind == 0) {
            id = SResourceId(static_cast<int>(value));
            return true;
        }
        if (kind != 1 || bytes.size() - position < value) return false;
        id = SResourceId(bytes.substr(position, value));
        position += value;
        return true;
    }

    bool AtEnd() const { return position == bytes.size(); }

private:
    const std::string& bytes;
    std::size_t position = 0;
};

// This writes the layout that CReader::Id reads back.
void PutId(std::string& out, const SResourceId& id) {
    if (id.isNumber) {
        AppendLittleEndian(out, 0, 1);
        AppendLittleEndian(out, id.number, 4);
    } else {
        AppendLittleEndian(out, 1, 1);
        AppendLittleEndian(out, id.text.size(), 4);
        out += id.text;
    }
}

struct SDirectoryEntry {
    SResourceId type;
    SResourceId name;
    int language;
    std::uint64_t offset;
    std::uint64_t size;
};

struct STable {
    std::uint64_t start = 0;  // where the program's own bytes end
    std::vector<SDirectoryEntry> entries;
};

// Reads `size` bytes at `offset` of the file; false when they are not all there.
using ReadRange = std::function<bool(std::uint64_t offset, std::uint64_t size, std::string& out)>;

// The table of a file of fileSize bytes, or nothing when it has none or it is damaged.
std::optional<STable> ReadTable(std::uint64_t fileSize, const ReadRange& read) {
    std::string footer;
    // A file shorter than a footer cannot hold a table.
    if (fileSize < kFooterSize || !read(fileSize - kFooterSize, kFooterSize, footer)) return std::nullopt;
    if (!std::equal(std::begin(kMagic), std::end(kMagic), footer.end() - sizeof kMagic)) return std::nullopt;
    CReader footerReader(footer);
    std::uint64_t start = 0, directoryOffset = 0, count = 0, version = 0;
    // These four reads cannot fail, because footer holds exactly kFooterSize bytes. The magic is
    // not re-read.
    footerReader.Number(start, 8);
    footerReader.Number(directoryOffset, 8);
    footerReader.Number(count, 4);
    footerReader.Number(version, 4);
    const std::uint64_t directoryEnd = fileSize - kFooterSize;
    // The order start ≤ directoryOffset ≤ directoryEnd must hold, so the data area and the
    // directory are well-formed ranges.
    if (version != kVersion || start > directoryOffset || directoryOffset > directoryEnd) return std::nullopt;
    const std::uint64_t directorySize = directoryEnd - directoryOffset;
    // Each entry takes at least 28 bytes. A 56-byte directory therefore allows at most 2 entries,
    // which bounds the loop before anything is read.
    if (directorySize > kMaxDirectorySize || count > directorySize / kMinEntrySize) return std::nullopt;
    std::string directory;
    if (!read(directoryOffset, directorySize, directory)) return std::nullopt;

    STable table;
    table.start = start;
    CReader reader(directory);
    for (std::uint64_t i = 0; i < count; ++i) {
        std::optional<SResourceId> type, name;
        std::uint64_t language = 0, offset = 0, size = 0;
        if (!reader.Id(type) || !reader.Id(name) || !reader.Number(language, 2) || !reader.Number(offset, 8) ||
            !reader.Number(size, 8))
            return std::nullopt;
        // The data must lie between the table's start and the directory.
        if (offset < start || offset > directoryOffset || size > directoryOffset - offset) return std::nullopt;
        table.entries.push_back({*type, *name, static_cast<int>(language), offset, size});
    }
    // Bytes left after the counted entries mean the directory is damaged.
    if (!reader.AtEnd()) return std::nullopt;
    return table;
}

// A lower rank is preferred: 0 for neutral, 1 for US English, 2 for any other language.
int LanguageRank(int language) {
    if (language == LanguageNeutral) return 0;
    return language == LanguageEnglishUs ? 1 : 2;
}

// The comparison is strict, so among equal ranks the first entry in the directory wins. The result
// is null when no entry matches.
const SDirectoryEntry* Choose(const STable& table, const SResourceId& type, const SResourceId& name) {
    const SDirectoryEntry* best = nullptr;
    for (const SDirectoryEntry& entry : table.entries)
        if (entry.type == type && entry.name == name &&
            (!best || LanguageRank(entry.language) < LanguageRank(best->language)))
            best = &entry;
    return best;
}

// Finds a resource in an open file, reading only the footer, the directory and the entry, and
// the entry only when it holds at most maxBytes.
bool FindInFile(int fd, const SResourceId& type, const SResourceId& name, std::string& data, std::uint64_t maxBytes) {
    struct stat status;
    // Only regular files are read, so their size from fstat bounds every range.
    if (fd < 0 || fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return false;
    const auto fileSize = static_cast<std::uint64_t>(status.st_size);
    const ReadRange read = [fd, fileSize](std::uint64_t offset, std::uint64_t size, std::string& out) {
        if (offset > fileSize || size > fileSize - offset) return false;
        out.assign(size, '\0');
        std::uint64_t done = 0;
        while (done < size) {
            // pread may return fewer bytes than asked, so the loop continues. A return of 0 (end
            // of file) or an error fails the read.
            const ssize_t got = pread(fd, out.data() + done, size - done, static_cast<off_t>(offset + done));
            if (got <= 0) return false;
            done += static_cast<std::uint64_t>(got);
        }
        return true;
    };
    const std::optional<STable> table = ReadTable(fileSize, read);
    if (!table) return false;
    const SDirectoryEntry* entry = Choose(*table, type, name);
    // The size is checked against maxBytes before reading, so an oversized entry is never loaded.
    return entry && entry->size <= maxBytes && read(entry->offset, entry->size, data);
}

bool FindInPath(const std::string& osPath, const SResourceId& type, const SResourceId& name, std::string& data,
                std::uint64_t maxBytes = UINT64_MAX) {
    const int fd = open(osPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool found = FindInFile(fd, type, name, data, maxBytes);
    close(fd);
    return found;
}

}  // namespace

// The state is reset first, so a failed Begin leaves Update and End refusing.
bool CResourceUpdate::Begin(const std::string& executable) {
    begun = false;
    entries.clear();
    std::string bytes;
    if (!ReadWholeFile(executable, bytes)) return false;
    const ReadRange read = [&bytes](std::uint64_t offset, std::uint64_t size, std::string& out) {
        if (offset > bytes.size() || size > bytes.size() - offset) return false;
        out = bytes.substr(offset, size);
        return true;
    };
    const std::optional<STable> table = ReadTable(bytes.size(), read);
    if (table) {
        for (const SDirectoryEntry& entry : table->entries)
            entries.push_back({entry.type, entry.name, entry.language, bytes.substr(entry.offset, entry.size)});
        // The old table is dropped; End writes a fresh one. Without a valid table, all bytes stay
        // in program.
        bytes.resize(table->start);
    }
    program = std::move(bytes);
    path = executable;
    begun = true;
    return true;
}

bool CResourceUpdate::Update(const SResourceId& type, const SResourceId& name, int language, const std::string& data) {
    if (!begun) return false;
    for (SResourceEntry& entry : entries)
        if (entry.type == type && entry.name == name && entry.language == language) {
            entry.data = data;
            return true;
        }
    entries.push_back({type, name, language, data});
    return true;
}

bool CResourceUpdate::End(bool discard) {
    if (!begun) return false;
    // begun is cleared even on discard, so a second End returns false until Begin runs again.
    begun = false;
    if (discard) return true;
    // program and entries are consumed here, even if the write below fails.
    std::string file = std::move(program);
    const std::uint64_t start = file.size();
    std::string directory;
    for (const SResourceEntry& entry : entries) {
        PutId(directory, entry.type);
        PutId(directory, entry.name);
        AppendLittleEndian(directory, static_cast<std::uint64_t>(entry.language), 2);
        // Each entry's offset is the file's size before its data is appended, so data follows the
        // program in directory order.
        AppendLittleEndian(directory, file.size(), 8);
        AppendLittleEndian(directory, entry.data.size(), 8);
        file += entry.data;
    }
    const std::uint64_t directoryOffset = file.size();
    file += directory;
    // The footer fields are written in the order ReadTable expects: start, directory offset,
    // count, version, then magic.
    AppendLittleEndian(file, start, 8);
    AppendLittleEndian(file, directoryOffset, 8);
    AppendLittleEndian(file, entries.size(), 4);
    AppendLittleEndian(file, kVersion, 4);
    file.append(kMagic, sizeof kMagic);
    entries.clear();
    return ReplaceFileContents(path, file);
}

bool SetExeResource(const std::string& executable, const SResourceId& name, const SResourceId& type,
                    const std::string& data) {
    if (data.empty()) return true;
    CResourceUpdate update;
    // Parameters arrive as name then type but are passed on as type then name.
    return update.Begin(executable) && update.Update(type, name, LanguageNeutral, data) && update.End();
}

std::string MakeIconGroup(std::uint32_t imageSize, int pixels, int bitsPerPixel) {
    std::string group;
    AppendLittleEndian(group, 0, 2);                                          // reserved
    AppendLittleEndian(group, 1, 2);                                          // an icon, not a cursor
    AppendLittleEndian(group, 1, 2);                                          // one image
    // A byte field can hold only 0-255, so the width 256 becomes 0 and 128 stays 128.
    AppendLittleEndian(group, static_cast<std::uint64_t>(pixels & 0xFF), 1);  // 256 is written as 0
    AppendLittleEndian(group, static_cast<std::uint64_t>(pixels & 0xFF), 1);
    AppendLittleEndian(group, 0, 1);  // colour count
    AppendLittleEndian(group, 0, 1);  // reserved
    AppendLittleEndian(group, 1, 2);  // planes
    AppendLittleEndian(group, static_cast<std::uint64_t>(bitsPerPixel), 2);
    AppendLittleEndian(group, imageSize, 4);
    AppendLittleEndian(group, 1, 2);  // the image's identifier
    return group;
}

bool SetExeIcon(const std::string& executable, const SResourceId& groupName, const std::string& pngPath) {
    std::string png;
    if (!ReadWholeFile(pngPath, png)) return false;
    CResourceUpdate group;
    // The group is written even for an empty PNG, declaring size 0.
    if (!group.Begin(executable) ||
        !group.Update(RT_GROUP_ICON, groupName, LanguageNeutral,
                      MakeIconGroup(static_cast<std::uint32_t>(png.size()))) ||
        !group.End())
        return false;
    if (png.empty()) return true;
    // A second full pass reads back the table that the first pass just wrote, so the group
    // survives.
    CResourceUpdate image;
    return image.Begin(executable) && image.Update(RT_ICON, 1, LanguageNeutral, png) && image.End();
}

bool FindExeResource(const std::string& executable, const SResourceId& type, const SResourceId& name,
                     std::string& data) {
    return FindInPath(ToOsName(executable), type, name, data);
}

bool FindOwnResource(const SResourceId& type, const SResourceId& name, std::string& data, std::uint64_t maxBytes) {
    // On Linux this path names the running program's own executable.
    return FindInPath("/proc/self/exe", type, name, data, maxBytes);
}

std::string LoadOwnIconImage(const SResourceId& groupName) {
    std::string group, image;
    // The group must hold at least the header and one entry, 20 bytes, before fixed offsets are
    // read.
    if (!FindOwnResource(RT_GROUP_ICON, groupName, group) || group.size() < kIconGroupSize) return {};
    CReader reader(group);
    std::uint64_t value = 0, count = 0, identifier = 0;
    reader.Number(value, 2);
    reader.Number(value, 2);
    reader.Number(count, 2);
    // The 12 skipped bytes are width, height, colour count, reserved (one byte each), then planes
    // and bit count (two bytes each), then image size (four bytes). The two-byte identifier comes
    // next.
    for (int skip = 0; skip < 12; ++skip)  // width to size of the first image
        reader.Number(value, 1);
    reader.Number(identifier, 2);
    // The identifier names the RT_ICON entry, which is 1 when written by MakeIconGroup.
    if (count == 0 || !FindOwnResource(RT_ICON, static_cast<int>(identifier), image)) return {};
    return image;
}

}  // namespace lib
