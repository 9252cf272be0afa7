// Reading the help pages and the sample folders for the tests, and a session of events.
#include "tests/programs/HelpPages.h"

#include "lib/WholeFile.h"

#include <algorithm>
#include <filesystem>
#include <regex>

namespace helppages {

namespace {

// The character references the pages use inside example programs.
std::string ResolveReferences(std::string text) {
    // &amp; comes last so that each reference is decoded only once: "&amp;lt;" becomes "&lt;", not
    // "<".
    static const std::pair<const char*, const char*> references[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [reference, character] : references) {
        // The search resumes one past the one-character replacement, so "&amp;amp;" becomes
        // "&amp;" without the new "&amp;" being decoded again.
        for (size_t at = text.find(reference); at != std::string::npos; at = text.find(reference, at + 1)) {
            text.replace(at, std::char_traits<char>::length(reference), character);
        }
    }
    return text;
}

// Collects capture group 1 of each non-overlapping match, in text order; every pattern passed here
// must have that group.
std::vector<std::string> Captures(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
        found.push_back((*it)[1].str());
    }
    return found;
}

}  // namespace

// Directory iteration order is unspecified, so the pages are sorted by key; a page that fails to
// read is kept with empty text.
std::vector<SPage> ReadPages() {
    std::vector<SPage> pages;
    for (const auto& entry : std::filesystem::directory_iterator(kHelpFolder)) {
        if (entry.path().extension() != ".html") continue;
        SPage page{entry.path().stem().string(), {}};
        lib::ReadWholeFile(entry.path().string(), page.text);
        pages.push_back(std::move(page));
    }
    std::sort(pages.begin(), pages.end(), [](const SPage& a, const SPage& b) { return a.key < b.key; });
    return pages;
}

std::vector<std::string> ExamplePrograms(const std::string& pageText) {
    // [\s\S] also matches newlines, and the lazy *? ends each block at its first </pre>, so two
    // examples on a page stay two programs.
    static const std::regex example(R"(<pre class="example">([\s\S]*?)</pre>)");
    std::vector<std::string> programs = Captures(pageText, example);
    for (std::string& program : programs) program = ResolveReferences(program);
    return programs;
}

std::vector<std::string> LinkTargets(const std::string& pageText) {
    // Only double-quoted values match, and the attribute name is matched in any case.
    static const std::regex attribute(R"re((?:href|src)\s*=\s*"([^"]*)")re", std::regex::icase);
    return Captures(pageText, attribute);
}

std::vector<std::string> SampleNames() {
    std::vector<std::string> names;
    // Only directories count; loose files in samples/ are left out here.
    for (const auto& entry : std::filesystem::directory_iterator(kSamplesFolder)) {
        if (entry.is_directory()) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Size comes first, then a timer tick; the drag runs down, move, move, up, with the release at the
// last drag point.
std::deque<pimlib::CFakePlatform::SEvent> EventScript() {
    using pimlib::CFakePlatform;
    return {CFakePlatform::Size(),
            CFakePlatform::Timer(),
            CFakePlatform::Key("a"),
            CFakePlatform::Key("1"),
            CFakePlatform::Key("VK_LEFT"),
            CFakePlatform::Key("VK_RIGHT"),
            CFakePlatform::Key(" "),
            CFakePlatform::Key("u"),
            CFakePlatform::MouseDown(300, 290),
            CFakePlatform::MouseDrag(320, 300),
            CFakePlatform::MouseDrag(340, 320),
            CFakePlatform::MouseUp(340, 320),
            CFakePlatform::MouseMove(100, 100),
            CFakePlatform::MouseDown(20, 20),
            CFakePlatform::Timer(),
            CFakePlatform::Timer(),
            CFakePlatform::Key("n"),
            CFakePlatform::Key("s"),
            CFakePlatform::Key("c"),
            CFakePlatform::Timer()};
}

}  // namespace helppages
