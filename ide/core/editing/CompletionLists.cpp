// The function-name and data-file lists of the editor.
#include "ide/core/editing/CompletionLists.h"

#include "ide/core/editing/LineContext.h"

#include "lib/CodePages.h"
#include "lib/EditorText.h"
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

// A byte of a name, as the editor control finds words: letters, digits, "_" and the bytes of
// UTF-8 letters.
bool IsNameByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
           byte == '_' || byte >= 0x80;
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether the word stands whole at position at of the text, in code.
bool StandsInCodeAt(std::string_view text, std::size_t at, std::string_view word) {
    const std::size_t end = at + word.size();
    if (!lib::EqualsNoCase(text.substr(at, word.size()), word)) return false;
    if ((at > 0 && IsNameByte(text[at - 1])) || (end < text.size() && IsNameByte(text[end]))) return false;
    const std::size_t lineFeed = text.rfind('\n', at);
    const std::size_t lineStart = lineFeed == std::string_view::npos ? 0 : lineFeed + 1;
    const std::size_t lineEnd = std::min(text.find('\n', at), text.size());
    return ContextAfter(text.substr(lineStart, at - lineStart)) == LineContext::Code &&
           !IsRemarkLine(text.substr(lineStart, lineEnd - lineStart));
}

}  // namespace

bool IsWholeName(const CallTipMap& tips, std::string_view text, std::size_t wordStart, std::size_t wordEnd) {
    const std::string_view word = text.substr(wordStart, wordEnd - wordStart);
    if (word.empty()) return false;
    for (const auto& [name, declaration] : tips) {
        if (lib::EqualsNoCase(name, word)) return true;
    }
    // One pass over the text, cheap next to the Scan compile that a list costs.
    const char first = LowerAscii(word.front());
    for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
        if (at != wordStart && LowerAscii(text[at]) == first && StandsInCodeAt(text, at, word)) return true;
    }
    return false;
}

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
