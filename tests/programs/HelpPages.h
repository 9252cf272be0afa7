// The shipped help pages and sample programs as the tests read them: the pages of help/ by their
// keys, the example programs inside a page, the addresses a page links to, and the sample
// folders of samples/.
#pragma once

#include <string>
#include <vector>

namespace helppages {

const std::string kHelpFolder = std::string(BRAMBLY_SOURCE_DIR) + "/help";
const std::string kSamplesFolder = std::string(BRAMBLY_SOURCE_DIR) + "/samples";

struct SPage {
    std::string key;  // the file name without ".html", as help links name it
    std::string text;
};

// Every help/*.html, sorted by key.
std::vector<SPage> ReadPages();

// The programs of the page's <pre class="example"> blocks, character references resolved.
std::vector<std::string> ExamplePrograms(const std::string& pageText);

// The values of every href and src attribute of the page, in order.
std::vector<std::string> LinkTargets(const std::string& pageText);

// The names of the folders in samples/, sorted.
std::vector<std::string> SampleNames();

}  // namespace helppages
