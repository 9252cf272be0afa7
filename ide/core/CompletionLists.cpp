// The function-name and data-file lists of the editor.
#include "ide/core/CompletionLists.h"

#include "lib/CodePages.h"
#include "lib/Paths.h"
#include "lib/Text.h"

#include <algorithm>
#include <array>
#include <deque>

namespace ide {

namespace {

// Extensions of the data files a program loads by name: images, sounds and texts.
const std::array<const char*, 4> kAssetExtensions = {"PNG", "JPG", "MP3", "TXT"};

bool IsAssetFile(const std::string& name) {
    const std::string extension = lib::ToUpper(lib::GetFileExtension(name));
    for (const char* assetExtension : kAssetExtensions) {
        if (extension == assetExtension) return true;
    }
    return false;
}

}  // namespace

bool OffersNamesAfter(const std::string& textBeforeWord) {
    return lib::ToUpper(lib::Trim(textBeforeWord)) != "FUNCTION";
}

std::string CompletionList(const CallTipMap& tips, const std::string& word) {
    const std::string prefix = lib::ToUpper(word);
    std::string list;
    for (const auto& [name, declaration] : tips) {
        if (lib::ToUpper(name).starts_with(prefix)) list += name + kListSeparator;
    }
    return list;
}

std::string AssetList(const std::string& documentPath) {
    const std::string folder = lib::GetFolder(documentPath);
    if (folder.empty()) return std::string();
    // A child reads the list as words: "a.png" comes before "B.JPG". Names that differ only in
    // case keep the byte order the folder listing gives them.
    std::deque<std::string> names = lib::ListFolderFiles(folder);
    std::stable_sort(names.begin(), names.end(), lib::iccmp());
    std::string list;
    for (const std::string& name : names) {
        // A name holding the separator could not be told apart from two items.
        if (!IsAssetFile(name) || name.find(kListSeparator) != std::string::npos) continue;
        if (!list.empty()) list += kListSeparator;
        list += lib::CodePageToUtf8(name, lib::ActiveCodePage());
    }
    return list;
}

std::string ListTextToShow(const std::string& list) {
    if (!list.empty() && list.back() == kListSeparator) return list.substr(0, list.size() - 1);
    return list;
}

std::string AssetItemPath(const std::string& documentPath, const std::string& utf8Item) {
    return lib::GetFolder(documentPath) + "/" + lib::Utf8ToCodePage(utf8Item, lib::ActiveCodePage());
}

}  // namespace ide
