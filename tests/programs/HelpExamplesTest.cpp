// Every example program of the help pages and every sample program compiles, and runs on the
// runtime machine with the recording platform: its main part, then a scripted round of window
// events (size, keys, mouse, timer), all without a run-time error. Resource references of the
// examples are read beside the pages, those of a sample in its own folder.
#include "tests/programs/HelpPages.h"

#include "lib/WholeFile.h"
#include "tests/lib/TempFolder.h"
#include "tests/runtime/BasicProgram.h"
#include "tests/runtime/RuntimeRun.h"

#include <gtest/gtest.h>

namespace {

// Compiles the program as if it were a file in folder, runs it with the event script and
// reports every run-time error.
void CompileAndRun(const std::string& source, const std::string& folder) {
    const std::string program = pimlib::CompileBasic(source, folder);
    ASSERT_FALSE(program.empty());

    TempFolder temp;
    pimlib::SRuntimeRun run;
    run.platform->settingsPath = temp / "settings.ini";
    run.platform->script = helppages::EventScript();
    std::string picture;
    if (lib::ReadWholeFile(helppages::kHelpFolder + "/brambly.png", picture)) {
        run.platform->imageSizes[picture] = {96, 96};
    }
    auto errors = run.RecordErrors();
    ASSERT_TRUE(run.Load(program));
    EXPECT_TRUE(run.machine->Start()) << run.machine->GetLastError();
    for (const std::string& error : errors->errors) ADD_FAILURE() << "run-time error: " << error;
}

TEST(HelpExamplesTest, EveryExampleOfEveryPageCompilesAndRuns) {
    size_t examples = 0;
    for (const helppages::SPage& page : helppages::ReadPages()) {
        const std::vector<std::string> programs = helppages::ExamplePrograms(page.text);
        for (size_t i = 0; i < programs.size(); ++i) {
            SCOPED_TRACE(page.key + ".html, example " + std::to_string(i + 1) + ":\n" + programs[i]);
            CompileAndRun(programs[i], helppages::kHelpFolder);
            ++examples;
        }
    }
    EXPECT_GT(examples, 110u);
}

TEST(HelpExamplesTest, EverySampleCompilesAndRuns) {
    for (const std::string& name : helppages::SampleNames()) {
        SCOPED_TRACE("sample " + name);
        const std::string folder = helppages::kSamplesFolder + "/" + name;
        std::string source;
        ASSERT_TRUE(lib::ReadWholeFile(folder + "/" + name + ".bas", source));
        CompileAndRun(source, folder);
    }
}

}  // namespace
