// Every tests/programs/<feature>/*.bas is compiled, run on the machine and
// compared with the expectations written in its own comments:
//   ' expect: <text>            one printed line, beside the statement that prints it
//                               (a statement that prints more: one line each below it),
//                               in the order printed
//   ' error: <n> at <l>:<c> [in <file name>]   the first compile error
//   ' error text: <text>        that error's whole message
//   ' runtime error: <message>  the run fails with this message
// Each program is compiled and run in Build and in Debug mode, loaded shaped and
// plain, and compiled in Check mode; all must agree. Build mode runs once more beside a second machine
// that runs the same program on another thread.
// Files in deeper folders are only used by these programs (USE, resources).
#include "tests/programs/ProgramRunner.h"

#include "lib/EditorText.h"
#include "lib/Paths.h"
#include "lib/Text.h"
#include "lib/WholeFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::string kProgramsFolder = std::string(BRAMBLY_SOURCE_DIR) + "/tests/programs";

struct SExpectedError {
    uint32_t code = 0;
    uint64_t line = 0;
    uint64_t column = 0;
    std::string fileName;  // empty: the program itself
    std::optional<std::string> text;
};

struct SExpectations {
    std::vector<std::string> printed;
    std::optional<SExpectedError> compileError;
    std::optional<std::string> runtimeError;
};

std::optional<std::string> TextAfter(const std::string& line, const std::string& marker) {
    const size_t at = line.find(marker);
    if (at == std::string::npos) return std::nullopt;
    return line.substr(at + marker.size());
}

SExpectations ReadExpectations(const std::string& path) {
    std::string source;
    lib::ReadWholeFile(path, source);
    // Expectations are compared with code-page text, as the program's own literals are.
    source = lib::TryUtf8ToAnsi(source).value_or(source);
    SExpectations expected;
    static const std::regex errorPattern(R"((\d+) at (\d+):(\d+)(?: in (\S+))?\s*)");
    for (const std::string& line : lib::SplitLines(source)) {
        if (auto text = TextAfter(line, "' expect: ")) {
            expected.printed.push_back(*text);
        } else if (auto text = TextAfter(line, "' error text: ")) {
            if (!expected.compileError) expected.compileError.emplace();
            expected.compileError->text = *text;
        } else if (auto text = TextAfter(line, "' runtime error: ")) {
            expected.runtimeError = *text;
        } else if (auto text = TextAfter(line, "' error: ")) {
            std::smatch match;
            if (!std::regex_match(*text, match, errorPattern))
                ADD_FAILURE() << "unreadable error expectation: " << line;
            if (!expected.compileError) expected.compileError.emplace();
            expected.compileError->code = std::stoul(match[1]);
            expected.compileError->line = std::stoull(match[2]);
            expected.compileError->column = std::stoull(match[3]);
            expected.compileError->fileName = match[4];
        }
    }
    return expected;
}

std::vector<std::string> FindPrograms() {
    std::vector<std::string> programs;
    for (const auto& feature : std::filesystem::directory_iterator(kProgramsFolder)) {
        if (!feature.is_directory()) continue;
        for (const auto& file : std::filesystem::directory_iterator(feature.path())) {
            if (file.is_regular_file() && file.path().extension() == ".bas")
                programs.push_back(std::filesystem::relative(file.path(), kProgramsFolder).string());
        }
    }
    std::sort(programs.begin(), programs.end());
    return programs;
}

class ProgramTest : public testing::TestWithParam<std::string> {};

void CheckProgram(const std::string& relativePath, basic::CompilerMode mode,
                  vm::Loading loading = vm::Loading::Shaped) {
    const std::string path = kProgramsFolder + "/" + relativePath;
    const SExpectations expected = ReadExpectations(path);
    const basic::SCompiledProgram compiled = programs::CompileSourceFile(path, mode);

    if (expected.compileError) {
        ASSERT_FALSE(compiled.ok) << "compiled, but an error was expected";
        const basic::SCompilerMessage& result = compiled.result;
        const std::string fileName =
            expected.compileError->fileName.empty() ? lib::GetFileName(relativePath) : expected.compileError->fileName;
        EXPECT_EQ(result.code, expected.compileError->code) << result.text;
        EXPECT_EQ(result.location.line, expected.compileError->line) << result.text;
        EXPECT_EQ(result.location.column, expected.compileError->column) << result.text;
        EXPECT_EQ(lib::GetFileName(result.location.file), fileName) << result.text;
        if (expected.compileError->text) {
            EXPECT_EQ(result.text, *expected.compileError->text);
        }
        return;
    }
    ASSERT_TRUE(compiled.ok) << "error " << compiled.result.code << " at " << compiled.result.location.line << ":"
                             << compiled.result.location.column << ": " << compiled.result.text;
    if (mode == basic::CompilerMode::Check) return;

    std::vector<std::string> printed;
    const programs::SRunOutcome outcome = programs::RunProgram(
        compiled.programText, [&](const std::string& text) { printed.push_back(text); }, nullptr, loading);
    ASSERT_TRUE(outcome.loaded) << compiled.programText;
    if (expected.runtimeError) {
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_EQ(outcome.error, *expected.runtimeError);
    } else {
        EXPECT_TRUE(outcome.succeeded) << outcome.error;
    }
    EXPECT_EQ(printed, expected.printed);
}

TEST_P(ProgramTest, BuildModeGivesExpectedResult) {
    CheckProgram(GetParam(), basic::CompilerMode::Build);
}

// The IDE's Compile command: the same verdict without code.
TEST_P(ProgramTest, CheckModeGivesExpectedVerdict) {
    CheckProgram(GetParam(), basic::CompilerMode::Check);
}

TEST_P(ProgramTest, DebugModeGivesExpectedResult) {
    CheckProgram(GetParam(), basic::CompilerMode::Debug);
}

// Loaded plain, every instruction runs as written: the reference the shaped code is held to.
TEST_P(ProgramTest, PlainLoadGivesExpectedResult) {
    CheckProgram(GetParam(), basic::CompilerMode::Build, vm::Loading::Plain);
    CheckProgram(GetParam(), basic::CompilerMode::Debug, vm::Loading::Plain);
}

// Values count their references without atomic instructions, since each belongs to the
// thread of its machine: a second machine busy on another thread (as the runtime's sound
// thread is busy beside the program) changes nothing for either.
TEST_P(ProgramTest, BuildModeGivesExpectedResultBesideAMachineOnAnotherThread) {
    const std::string path = kProgramsFolder + "/" + GetParam();
    const SExpectations expected = ReadExpectations(path);
    if (expected.compileError) return;
    const basic::SCompiledProgram compiled = programs::CompileSourceFile(path, basic::CompilerMode::Build);
    ASSERT_TRUE(compiled.ok) << compiled.result.text;
    std::vector<std::string> printed;
    programs::SRunOutcome outcome;
    std::thread other([&] {
        outcome = programs::RunProgram(compiled.programText, [&](const std::string& text) { printed.push_back(text); });
    });
    CheckProgram(GetParam(), basic::CompilerMode::Build);
    other.join();
    EXPECT_EQ(outcome.succeeded, !expected.runtimeError) << outcome.error;
    EXPECT_EQ(printed, expected.printed);
}

std::string TestName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param.substr(0, info.param.size() - 4);
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramTest, testing::ValuesIn(FindPrograms()), TestName);

}  // namespace
