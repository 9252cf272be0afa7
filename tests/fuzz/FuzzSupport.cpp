// Input fields and the scratch folder of the fuzz targets.
#include "tests/fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace fuzz {

namespace {

// Holds a folder under TMPDIR (or /tmp when TMPDIR is unset or empty), removed with its whole tree
// on destruction with errors ignored; copying is deleted so only one object removes it.
class CScratchFolder {
public:
    CScratchFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/brambly-fuzz-XXXXXX";
        // mkdtemp rewrites the X's in place, so the buffer passed is the folder's final path.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
        path = pattern;
    }
    ~CScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    std::string path;
};

}  // namespace

std::string InputText(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

std::vector<std::string> SplitFields(const std::string& input, std::size_t count) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Example: "a\0b\0c" with count 2 gives "a" and "b\0c"; "a" with count 2 gives "a" and,
    // through the resize, "".
    while (fields.size() + 1 < count) {
        const std::size_t end = input.find('\0', start);
        if (end == std::string::npos) break;
        fields.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    fields.push_back(start <= input.size() ? input.substr(start) : std::string());
    fields.resize(count);
    return fields;
}

const std::string& ScratchFolder() {
    // Made on the first call and removed at normal exit; an abort from Require skips static
    // destructors and leaves the folder behind.
    static const CScratchFolder folder;
    return folder.path;
}

std::map<std::string, long>& Counts() {
    static std::map<std::string, long> counts;
    return counts;
}

void CountReached(const std::string& what, long count) {
    Counts()[what] += count;
}

const std::map<std::string, long>& ReachedCounts() {
    return Counts();
}

}  // namespace fuzz

namespace fuzz {

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    // abort, not exit, so the fuzzer records a crash for this input.
    std::abort();
}

}  // namespace fuzz
