// The sample that the README's run command starts is committed in compiled form; it must stay
// what the compiler makes of its source, and it must run.
#include "lib/Text.h"
#include "lib/WholeFile.h"
#include "tests/runtime/BasicProgram.h"
#include "tests/runtime/RuntimeRun.h"

#include <gtest/gtest.h>

namespace pimlib {
namespace {

const std::string kHello = std::string(BRAMBLY_SOURCE_DIR) + "/samples/Hello";

// The program's lines, whatever their ending and whether the last one has one.
std::deque<std::string> ProgramLines(const std::string& text) {
    std::deque<std::string> lines = lib::SplitLines(text);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

TEST(SampleProgramTest, CompiledSampleMatchesItsSourceAndRuns) {
    std::string source, compiled;
    ASSERT_TRUE(lib::ReadWholeFile(kHello + "/Hello.bas", source));
    ASSERT_TRUE(lib::ReadWholeFile(kHello + "/Hello.vmexe", compiled));
    const std::string fresh = CompileBasic(source, kHello);
    EXPECT_EQ(ProgramLines(fresh), ProgramLines(compiled));

    SRuntimeRun run;
    ASSERT_TRUE(run.Load(compiled));
    EXPECT_TRUE(run.machine->Run());
}

}  // namespace
}  // namespace pimlib
