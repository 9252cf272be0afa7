// The texts of the editor's two completion lists: the known function names that begin
// with the word being typed, and the data files (images, sounds, texts) that lie beside
// the saved program. Items are separated by a line feed. The editor control works in
// UTF-8, so the lists are UTF-8 while file names inside the system are code-page text.
#pragma once

#include "ide/core/editing/CallTips.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace ide {

// The separator of the items of a list.
inline constexpr char kListSeparator = '\n';

// A word offers completion from its third character on: fewer letters match too many names
// to help, and every offer costs a Scan compile.
inline constexpr std::size_t kCompletionWordLength = 3;

// Whether the word that follows this text of its line is offered the list of names. Not the
// name a FUNCTION line defines: the list would turn it into the name of a known function
// ("Play(" into "PlaySound(") when "(" is typed behind it.
bool OffersNamesAfter(const std::string& textBeforeWord);

// Whether the word from wordStart to wordEnd of the text is a whole name already: a known
// function's name in any letter case (the built-ins among them), or a word that the program's
// code uses elsewhere (a variable, a parameter, a function of its own). Such a word gets no list:
// a list on "floor" would turn the child's own variable into a call of Floor when Enter or Tab
// takes its first name. Names are ASCII, so the UTF-8 text is compared byte for byte, A-Z as a-z.
bool IsWholeName(const CallTipMap& tips, std::string_view text, std::size_t wordStart, std::size_t wordEnd);

// Every name of the table, in the table's order, whose upper-cased text begins with the
// upper-cased word, each followed by the separator. Function names are ASCII, the same in
// the code page and in UTF-8.
std::string CompletionList(const CallTipMap& tips, const std::string& word);

// The files in the folder of the document whose extension is PNG, JPG, MP3 or TXT in any
// letter case, sorted by name without regard to letter case, separators between them. Empty for an untitled document
// (empty path) or a path without a folder.
std::string AssetList(const std::string& documentPath);

// A list as the control shows it: without one trailing separator, which it would show as
// an empty last item.
std::string ListTextToShow(const std::string& list);

// The code-page path of an item of the asset list (UTF-8) of the given document.
std::string AssetItemPath(const std::string& documentPath, const std::string& utf8Item);

}  // namespace ide
