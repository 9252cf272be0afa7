// The help pages cover every name the compiler and the IDE can ask for, every link between pages
// and to the samples leads somewhere, and the pages keep to the plain HTML the Information pane
// shows.
#include "tests/programs/HelpPages.h"

#include "compiler/BuiltinDeclarations.h"
#include "compiler/Diagnostics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

using helppages::kHelpFolder;
using helppages::kSamplesFolder;

// The topics the IDE opens by name: the start page, the About command, the debugger's messages
// and the hint shown when a debugged program is edited.
const char* const kIdeTopics[] = {"index", "about", "debugger", "edit_debug"};

// Written by the IDE's Information pane, not by these pages.
const std::set<std::string> kTemplatePages = {"blank", "empty"};

// Only a regular file counts, so a directory with a page's name does not satisfy HasPage.
bool Exists(const std::string& path) {
    return std::filesystem::is_regular_file(path);
}

bool HasPage(const std::string& key) {
    return Exists(kHelpFolder + "/" + key + ".html");
}

// rfind starting at position 0 can only match at index 0, so this tests for a prefix without
// scanning the rest of the text.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The count is pinned, so adding or removing a builtin fails here until the number and the pages
// are updated.
TEST(HelpPagesTest, EveryBuiltinFunctionHasAPageWithAnExample) {
    const auto& builtins = basic::GetBuiltinFunctions();
    ASSERT_EQ(builtins.size(), 103u);
    for (const basic::SFunctionInfo& function : builtins) {
        EXPECT_TRUE(HasPage(function.name)) << function.name;
    }
    // Only pages whose key equals a builtin's name must hold an example block; other pages may
    // have none.
    for (const helppages::SPage& page : helppages::ReadPages()) {
        const bool builtin = std::any_of(builtins.begin(), builtins.end(),
                                         [&](const basic::SFunctionInfo& f) { return f.name == page.key; });
        if (builtin) {
            EXPECT_FALSE(helppages::ExamplePrograms(page.text).empty()) << page.key;
        }
    }
}

TEST(HelpPagesTest, EveryTopicTheCompilerOrTheIdeNamesHasAPage) {
    std::set<std::string> keys(std::begin(kIdeTopics), std::end(kIdeTopics));
    // Topic ids are read from 0 and error codes from 1, each until the first empty answer; every
    // topic an error names must resolve to a key.
    for (std::int32_t id = 0; !basic::GetHelpTopicKey(id).empty(); ++id) keys.insert(basic::GetHelpTopicKey(id));
    for (std::uint32_t code = 1; !basic::GetErrorText(code).empty(); ++code) {
        for (std::int32_t id : basic::GetErrorHelpTopics(code)) {
            EXPECT_FALSE(basic::GetHelpTopicKey(id).empty()) << "error " << code;
            keys.insert(basic::GetHelpTopicKey(id));
        }
    }
    // Pinned count of the distinct keys from the IDE, the topic ids and the errors; a new topic
    // fails this check until a page exists and the number is raised.
    EXPECT_EQ(keys.size(), 17u);
    for (const std::string& key : keys) EXPECT_TRUE(HasPage(key)) << key;
}

// help: targets name a page by the key after the 5-character prefix, and sample: targets name a
// folder holding name/name.bas. https: targets go unchecked. Any other target must contain no
// colon and name a file under help/, so an http: link fails.
TEST(HelpPagesTest, EveryLinkLeadsToAPageASampleOrAPicture) {
    size_t links = 0;
    for (const helppages::SPage& page : helppages::ReadPages()) {
        for (const std::string& target : helppages::LinkTargets(page.text)) {
            ++links;
            if (StartsWith(target, "help:")) {
                EXPECT_TRUE(HasPage(target.substr(5))) << page.key << " links to " << target;
            } else if (StartsWith(target, "sample:")) {
                const std::string name = target.substr(7);
                EXPECT_TRUE(Exists(kSamplesFolder + "/" + name + "/" + name + ".bas"))
                    << page.key << " links to " << target;
            } else if (!StartsWith(target, "https:")) {
                EXPECT_EQ(target.find(':'), std::string::npos) << page.key << " links to " << target;
                EXPECT_TRUE(Exists(kHelpFolder + "/" + target)) << page.key << " links to " << target;
            }
        }
    }
    // Guards against LinkTargets quietly matching nothing, which would let every link check pass.
    EXPECT_GT(links, 500u);
}

// Only the index page counts, and the targets are kept raw, so the lookups must use the exact
// help: and sample: forms.
TEST(HelpPagesTest, IndexLinksEveryBuiltinAndEverySample) {
    std::set<std::string> linked;
    for (const helppages::SPage& page : helppages::ReadPages()) {
        if (page.key != "index") continue;
        for (const std::string& target : helppages::LinkTargets(page.text)) linked.insert(target);
    }
    for (const basic::SFunctionInfo& function : basic::GetBuiltinFunctions()) {
        EXPECT_TRUE(linked.count("help:" + function.name)) << function.name;
    }
    for (const std::string& sample : helppages::SampleNames()) {
        EXPECT_TRUE(linked.count("sample:" + sample)) << sample;
    }
}

// std::string::find is case-sensitive, so only these exact lowercase spellings are caught. The
// template pages are skipped, and any byte of 128 or above fails the page.
TEST(HelpPagesTest, PagesArePlainHtmlWithoutScriptsOrOutsideStyles) {
    const char* const forbidden[] = {"<script", "<link", "<style", "javascript:", "<iframe", "<object",
                                     "<embed",  "<svg",  "<audio", "<form",       "<input"};
    for (const helppages::SPage& page : helppages::ReadPages()) {
        if (kTemplatePages.count(page.key)) continue;
        for (const char* tag : forbidden) EXPECT_EQ(page.text.find(tag), std::string::npos) << page.key << ": " << tag;
        EXPECT_TRUE(
            std::all_of(page.text.begin(), page.text.end(), [](char c) { return static_cast<unsigned char>(c) < 128; }))
            << page.key << " holds bytes outside ASCII";
        EXPECT_NE(page.text.find("<body>"), std::string::npos) << page.key;
        EXPECT_NE(page.text.find("</body>"), std::string::npos) << page.key;
        for (const std::string& target : helppages::LinkTargets(page.text)) {
            // A target without a scheme must be a .png file; together with the link test, such a
            // target is always a picture under help/.
            if (target.find(':') == std::string::npos) {
                EXPECT_TRUE(target.ends_with(".png")) << page.key << ": " << target;
            }
        }
    }
}

TEST(HelpPagesTest, EverySampleFolderHoldsTheProgramOfItsName) {
    const std::vector<std::string> samples = helppages::SampleNames();
    // The number of samples is held to a range, not an exact count.
    EXPECT_GE(samples.size(), 8u);
    EXPECT_LE(samples.size(), 12u);
    for (const std::string& name : samples) {
        EXPECT_TRUE(Exists(kSamplesFolder + "/" + name + "/" + name + ".bas")) << name;
    }
    // Every entry in samples/ must be a folder, since SampleNames skips loose files.
    for (const auto& entry : std::filesystem::directory_iterator(kSamplesFolder)) {
        EXPECT_TRUE(entry.is_directory()) << entry.path() << " lies outside a sample's folder";
    }
}

}  // namespace
