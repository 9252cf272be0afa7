// Fuzz target: the resource table behind an executable. The input is the whole file: the reader
// finds what it can, and a writer round adds one entry, after which the reader finds the new entry
// and every entry it found before, unchanged.
#include "tests/fuzz/FuzzSupport.h"

#include "lib/ExeResources.h"
#include "lib/WholeFile.h"

#include <utility>
#include <vector>

namespace {

// The resources a stand-alone program carries, and the one the writer round adds.
const std::vector<std::pair<lib::SResourceId, lib::SResourceId>> kLookedFor = {
    {lib::RT_RCDATA, "PROG_ASM"}, {lib::RT_RCDATA, "PROG_NAME"}, {lib::RT_GROUP_ICON, "PROG_ICO"}, {lib::RT_ICON, 1}};
const lib::SResourceId kAddedType = lib::RT_RCDATA;
const lib::SResourceId kAddedName = "FUZZ_ADDED";
constexpr std::size_t kAddedSize = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = fuzz::InputText(data, size);
    const std::string path = fuzz::ScratchFolder() + "/program";
    fuzz::Require(lib::WriteWholeFile(path, file), "the scratch file is written");

    std::vector<std::pair<bool, std::string>> before;
    for (const auto& [type, name] : kLookedFor) {
        std::string found;
        const bool present = lib::FindExeResource(path, type, name, found);
        before.emplace_back(present, found);
    }

    const std::string added = file.substr(0, kAddedSize);
    lib::CResourceUpdate update;
    fuzz::Require(update.Begin(path), "a readable file can be updated");
    fuzz::Require(update.Update(kAddedType, kAddedName, lib::LanguageNeutral, added), "an update takes an entry");
    fuzz::Require(update.End(), "the updated file is written");

    std::string found;
    fuzz::Require(lib::FindExeResource(path, kAddedType, kAddedName, found) && found == added,
                  "the entry written is found");
    for (std::size_t i = 0; i < kLookedFor.size(); ++i) {
        std::string after;
        const bool present = lib::FindExeResource(path, kLookedFor[i].first, kLookedFor[i].second, after);
        fuzz::Require(present == before[i].first && after == before[i].second,
                      "an entry found before the write is found after it, unchanged");
    }
    return 0;
}
