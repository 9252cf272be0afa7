// Resources of an executable file: named blobs (the compiled program, its title, its icon) that a
// stand-alone program carries inside its own file. They live in a table appended to the
// executable: the entries' bytes, a directory of (type, name, language, offset, size) and a fixed
// footer. The IDE writes them into a copy of the runtime; the runtime reads its own at start.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace lib {

// Resource types, with the numbers Windows gives them.
inline constexpr int RT_ICON = 3;
inline constexpr int RT_RCDATA = 10;
inline constexpr int RT_GROUP_ICON = 14;

// Languages: the IDE writes neutral resources; the runtime ships placeholders in US English.
inline constexpr int LanguageNeutral = 0;
inline constexpr int LanguageEnglishUs = 1033;

// A resource type or name: an integer identifier or a text.
struct SResourceId {
    SResourceId(int number) : isNumber(true), number(static_cast<std::uint32_t>(number)) {}
    SResourceId(const char* text) : text(text) {}
    SResourceId(std::string text) : text(std::move(text)) {}

    bool isNumber = false;
    std::uint32_t number = 0;
    std::string text;

    bool operator==(const SResourceId&) const = default;
};

struct SResourceEntry {
    SResourceId type;
    SResourceId name;
    int language = 0;
    std::string data;
};

// Changes to one executable's resources, collected in memory and written in one step.
// Resources the file has are kept; an entry of the same type, name and language is replaced.
class CResourceUpdate {
public:
    // Reads the file (a code-page path) and its table; false when it cannot be read. A damaged
    // table counts as none: its bytes then stay part of the file.
    bool Begin(const std::string& path);
    // Adds or replaces one entry; false when Begin has not succeeded.
    bool Update(const SResourceId& type, const SResourceId& name, int language, const std::string& data);
    // Writes the file through a synced temporary copy renamed over it (keeping its permission
    // bits), unless discard is set; on failure the file stays as it was.
    bool End(bool discard = false);

private:
    std::string path;
    std::string program;  // the file without its table
    std::vector<SResourceEntry> entries;
    bool begun = false;
};

// Writes data as the resource of that type and name, language neutral, into the executable.
// True when written, and also for empty data, which writes nothing and never opens the file.
bool SetExeResource(const std::string& executable, const SResourceId& name, const SResourceId& type,
                    const std::string& data);

// Gives the executable the PNG file as its icon: the icon group under the name (a directory
// that names image 1) and the image itself (type RT_ICON, identifier 1), language neutral.
// False when the PNG cannot be read (nothing is written) or a write fails.
bool SetExeIcon(const std::string& executable, const SResourceId& groupName, const std::string& pngPath);

// The 20-byte icon group directory for one square image of imageSize bytes with identifier 1.
// SetExeIcon always declares 128 x 128 pixels at 24 bits; the real size is read from the PNG.
std::string MakeIconGroup(std::uint32_t imageSize, int pixels = 128, int bitsPerPixel = 24);

// Finds a resource of the executable (a code-page path) by type and name, preferring language
// neutral over US English over any other. False when the file, its table or the entry is missing
// or the table is damaged.
bool FindExeResource(const std::string& executable, const SResourceId& type, const SResourceId& name,
                     std::string& data);

// The same for the running program's own file; false as well, without reading it, for an entry
// larger than maxBytes.
bool FindOwnResource(const SResourceId& type, const SResourceId& name, std::string& data,
                     std::uint64_t maxBytes = UINT64_MAX);

// The image bytes (PNG) of the running program's icon group of that name; empty when missing.
std::string LoadOwnIconImage(const SResourceId& groupName);

}  // namespace lib
