// The shipped help pages and sample programs as the tests read them: the pages of help/ by their
// keys, the example programs inside a page, the addresses a page links to, the sample folders
// of samples/, and the window events of a session with one.
#pragma once

#include "tests/runtime/FakePlatform.h"

#include <deque>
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

// Window events a child would cause in a run of an example or a sample: every key the samples
// react to except the ones that end the program (Escape, Q), clicks on the start buttons and
// palettes, a drag, and some timer ticks.
std::deque<pimlib::CFakePlatform::SEvent> EventScript();

}  // namespace helppages
