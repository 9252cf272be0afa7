// Finding a help topic's page file.
#include "ide/core/pages/HelpPageFile.h"

#include "lib/Paths.h"
#include "lib/Text.h"

#include <algorithm>

namespace ide {

namespace {

// An empty key is refused. Only ASCII letters, digits and "_" pass, so the file name built from it
// holds no "/" or ".".
bool IsPlainName(const std::string& key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    // Two names are the same when neither orders before the other under lib::iccmp.
    const lib::iccmp less;
    return !less(a, b) && !less(b, a);
}

}  // namespace

std::string FindHelpPage(const std::string& helpFolder, const std::string& key) {
    if (!IsPlainName(key)) return {};
    const std::string fileName = key + ".html";
    const std::deque<std::string> names = lib::ListFolderFiles(helpFolder);
    // An exact name is looked for first, so it wins over names that match only without regard to
    // case. Otherwise the first such name in listing order wins.
    if (std::find(names.begin(), names.end(), fileName) != names.end()) return helpFolder + "/" + fileName;
    for (const std::string& name : names) {
        if (SameNameIgnoringCase(name, fileName)) return helpFolder + "/" + name;
    }
    return {};
}

}  // namespace ide
