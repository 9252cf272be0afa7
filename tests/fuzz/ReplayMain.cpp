// The entry of a fuzz target built as a plain test: every file in the folders and files named on
// the command line goes once through the target, in name order, so a committed corpus replays
// the same way every time. A fault shows as the crash or sanitizer report of the file named last.
// At the end it reports what the target counted as reached, and fails when one count is 0.
#include "tests/fuzz/FuzzSupport.h"

#include "lib/WholeFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::filesystem::is_directory(argv[i])) {
            for (const auto& entry : std::filesystem::directory_iterator(argv[i]))
                if (entry.is_regular_file()) files.push_back(entry.path().string());
        } else {
            files.push_back(argv[i]);
        }
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "no inputs to replay\n");
        return 1;
    }
    for (const std::string& file : files) {
        std::string input;
        if (!lib::ReadWholeFile(file, input)) {
            std::fprintf(stderr, "cannot read %s\n", file.c_str());
            return 1;
        }
        std::printf("%s\n", file.c_str());
        std::fflush(stdout);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    }
    std::printf("%zu inputs replayed\n", files.size());
    bool reached = true;
    for (const auto& [what, count] : fuzz::ReachedCounts()) {
        std::printf("%s: %ld\n", what.c_str(), count);
        reached = reached && count > 0;
    }
    if (!reached) std::fprintf(stderr, "the corpus no longer reaches what the target checks\n");
    return reached ? 0 : 1;
}
