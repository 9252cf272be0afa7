// What a link in the Information pane leads to.
#include "ide/core/PaneLinks.h"

#include "ide/core/AssetPreview.h"
#include "lib/NumberText.h"
#include "lib/Paths.h"
#include "lib/Text.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace ide {

namespace {

// The check is case-insensitive over the prefix's length only; a text shorter than the prefix
// never matches.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && lib::ToUpper(text.substr(0, prefix.size())) == lib::ToUpper(prefix);
}

// The part of text from first with count bytes, both clamped to the text; a position that was
// not found (npos) counts as -1, so the part after it starts at the beginning.
std::string Mid(const std::string& text, long long first, long long count) {
    // Example: Mid("abc", -1, 2) clamps first to 0 and gives "ab"; count is clamped so the part
    // never runs past the end.
    first = std::clamp<long long>(first, 0, static_cast<long long>(text.size()));
    count = std::clamp<long long>(count, 0, static_cast<long long>(text.size()) - first);
    return text.substr(static_cast<size_t>(first), static_cast<size_t>(count));
}

long long FindOrMinusOne(const std::string& text, char c) {
    // Not found becomes -1, so adding one gives position 0, the start of the text.
    const size_t at = text.find(c);
    return at == std::string::npos ? -1 : static_cast<long long>(at);
}

uint64_t LineNumber(const std::string& text) {
    // Negative values become 0, which stands for a line or column that was not given.
    return static_cast<uint64_t>(std::max(0, lib::TextToInt(text)));
}

// A topic or sample name names one file in one folder: nothing that walks elsewhere.
bool IsPlainName(const std::string& name) {
    // Any slash, backslash or "..", even one inside a name such as "a..b", is refused.
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

bool HasScheme(const std::string& href) {
    // The scheme is everything before the first colon and must be letters, digits, "+", "-" or
    // "."; a drive path such as "C:/x.html" therefore counts as having a scheme.
    const size_t colon = href.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    return std::all_of(href.begin(), href.begin() + static_cast<long>(colon), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
               c == '.';
    });
}

bool IsHtmlFile(const std::filesystem::path& path) {
    // extension() includes the dot, and comparing in upper case makes ".Htm" match.
    const std::string extension = lib::ToUpper(path.extension().string());
    return extension == ".HTML" || extension == ".HTM";
}

bool LiesUnder(const std::filesystem::path& path, const std::filesystem::path& folder) {
    // The path lies under the folder when every component of the folder matches; a trailing empty
    // component (folder "/h/") also counts, so "/h/a.html" is under it.
    const auto [folderEnd, pathAt] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return folderEnd == folder.end() || (std::next(folderEnd) == folder.end() && folderEnd->empty());
}

SPaneLink LocalPage(std::string address, const std::string& pageFolder, const std::string& helpFolder) {
    // The fragment is dropped, so "page.html#top" opens page.html, and an address made only of a
    // fragment becomes empty and is refused.
    if (const size_t hash = address.find('#'); hash != std::string::npos) address.erase(hash);
    if (address.empty()) return {};
    std::filesystem::path path(address);
    // A relative address is resolved against the shown page's folder before the check, so
    // "../x.html" is judged by where it lands.
    if (path.is_relative()) path = std::filesystem::path(pageFolder) / path;
    // Normalizing removes "." and "..", so LiesUnder compares the real components and a climb out
    // of the help folder fails.
    path = path.lexically_normal();
    const std::filesystem::path folder = std::filesystem::path(helpFolder).lexically_normal();
    // An empty help folder refuses every local page.
    if (helpFolder.empty() || !IsHtmlFile(path) || !LiesUnder(path, folder)) return {};
    return {LinkKind::LocalPage, path.string()};
}

}  // namespace

SPaneLink ParseLocationLink(const std::string& rest) {
    // Example: "(12:5)a.bas" gives open 0, colon 3 and close 5, so the line is "12", the column is
    // "5" and the target is "a.bas".
    const long long open = FindOrMinusOne(rest, '(');
    const long long close = FindOrMinusOne(rest, ')');
    const long long colon = FindOrMinusOne(rest, ':');
    SPaneLink link;
    link.kind = LinkKind::Location;
    link.line = LineNumber(Mid(rest, open + 1, colon - open - 1));
    link.column = LineNumber(Mid(rest, colon + 1, close - colon - 1));
    // Passing the whole size as the count takes the rest of the text, since Mid clamps it.
    link.target = Mid(rest, close + 1, static_cast<long long>(rest.size()));
    return link;
}

SPaneLink ClassifyPaneLink(const std::string& href, const std::string& pageFolder, const std::string& helpFolder) {
    if (StartsWithNoCase(href, "help:")) {
        // 5 is the length of "help:"; the topic keeps the case it was written in.
        const std::string topic = href.substr(5);
        if (!IsPlainName(topic)) return {};
        return {LinkKind::Help, topic};
    }
    // 9 is the length of "location:".
    if (StartsWithNoCase(href, "location:")) return ParseLocationLink(href.substr(9));
    if (StartsWithNoCase(href, "sample:")) {
        const std::string name = href.substr(7);
        if (!IsPlainName(name)) return {};
        return {LinkKind::Sample, name};
    }
    // Only https links open outside; http and other schemes reach HasScheme below and are refused.
    if (StartsWithNoCase(href, "https:")) return {LinkKind::External, href};
    if (StartsWithNoCase(href, kPlayLinkScheme)) {
        // Only sounds are played: the link cannot hand any other file to the media player.
        const std::string path = href.substr(std::string_view(kPlayLinkScheme).size());
        if (lib::ToUpper(lib::GetFileExtension(path)) != "MP3") return {};
        return {LinkKind::Play, path};
    }
    // Only "cancel:" itself, in any case and with nothing after it, cancels.
    if (lib::ToUpper(href) == "CANCEL:") return {LinkKind::Cancel, {}};
    // The anchor's target is the name without the "#".
    if (!href.empty() && href[0] == '#') return {LinkKind::Anchor, href.substr(1)};
    if (StartsWithNoCase(href, "file://")) return LocalPage(href.substr(7), pageFolder, helpFolder);
    // Any other scheme is refused; whatever is left is taken as a path.
    if (HasScheme(href)) return {};
    return LocalPage(href, pageFolder, helpFolder);
}

}  // namespace ide
