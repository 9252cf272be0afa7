// The loader's shaping changes no result: every program the project has (the test programs, the
// samples, the help pages' examples) and a few hundred generated ones, compiled in Build and in
// Debug mode, do the same loaded plain (every instruction as written) and loaded shaped: the
// same texts printed, the same platform calls, the same run-time errors, the same outcome, in
// Debug mode, stepping into everything, the same stops, and the same variables left behind, as
// the debugger lists them (names as spelt, members, items and their keys) at the end of the main
// program and at an error. (The fuzz targets hold their corpora to the same.)
#include "tests/lib/TempFolder.h"
#include "tests/programs/HelpPages.h"
#include "tests/programs/ProgramGenerator.h"
#include "tests/runtime/BasicProgram.h"
#include "tests/runtime/FakePlatform.h"
#include "tests/runtime/RepeatableMachine.h"

#include "lib/EditorText.h"
#include "lib/Opcode.h"
#include "lib/Text.h"
#include "lib/WholeFile.h"
#include "runtime/platform/DebugState.h"
#include "vm/LocalSlots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using pimlib::CFakePlatform;

constexpr int kGeneratedPrograms = 300;

// The recording platform, with Quit ending only the run.
class CRunPlatform : public CFakePlatform {
public:
    [[noreturn]] void Quit() override { throw std::runtime_error("Quit"); }
};

// The variables of the main program's frame (its locals, then the globals) as the debugger
// lists them.
void RecordLeftBehind(std::vector<std::string>& transcript, vm::CallFrameStack& frames) {
    vm::UpdateLocalViews(frames);
    transcript.push_back("left behind:\n" + pimlib::DebugStateText(frames.front()));
}

// A built-in that the main program calls at its end, behind everything the program runs: it
// records what the program leaves behind. Its name has a blank, which no BASIC name has.
class CLeftBehind : public vm::IFunction {
public:
    static constexpr const char* kName = "left behind";
    explicit CLeftBehind(std::vector<std::string>& transcript) : transcript(transcript) {}
    std::string GetName() const override { return kName; }
    bool Execute(vm::CVirtualMachine*, vm::ValueStack* stack, vm::CallFrameStack* frames) override {
        RecordLeftBehind(transcript, *frames);
        stack->emplace_back();
        return true;
    }
    bool IsInternal() const override { return true; }
    bool IsEmpty() const override { return false; }

private:
    std::vector<std::string>& transcript;
};

// Records errors, and in a program with debug lines stops at every line, records each stop as
// "function:line" and answers StepInto.
class CStopRecorder : public vm::IDebugger {
public:
    CStopRecorder(std::vector<std::string>& transcript, const std::string& program) : transcript(transcript) {
        std::string file;
        for (const std::string& line : lib::SplitLines(program)) {
            if (line.rfind("debug_file ", 0) == 0) file = line.substr(11);
            if (line.rfind("debug_line ", 0) == 0) breakpoints.insert({file, std::stoull(line.substr(11))});
        }
    }
    int OnBreak(vm::CallFrameStack* frames) override {
        const vm::SCallFrame& frame = frames->back();
        transcript.push_back("stop " + std::string(frame.function) + ":" + std::to_string(frame.line));
        return static_cast<int>(vm::DebugMode::StepInto);
    }
    void OnError(vm::CallFrameStack* frames, const std::string& message) override {
        transcript.push_back("error " + message + " in " + std::string(frames->back().function));
        RecordLeftBehind(transcript, *frames);
    }

private:
    std::vector<std::string>& transcript;
};

// What one run did: its stops and errors in order, then its printed texts, the platform's calls
// and the outcome.
std::vector<std::string> Run(const std::string& program, vm::Loading loading) {
    TempFolder settings;  // stored values start empty in every run
    auto platform = std::make_shared<CRunPlatform>();
    platform->script = helppages::EventScript();
    platform->settingsPath = settings / "settings.ini";
    std::vector<std::string> transcript;
    pimlib::CRepeatableMachine machine(platform);
    machine.SetDebugger(std::make_shared<CStopRecorder>(transcript, program));
    machine.SetLoading(loading);
    machine.AddFunction(std::make_shared<CLeftBehind>(transcript));
    // The main program goes on behind a "return" line.
    const std::string recorded = program + "\n" + std::string(lib::kReturnWord) + "\ncall " + CLeftBehind::kName;
    if (!machine.LoadProgramFromString(recorded)) return {"does not load"};
    const bool started = machine.Start();
    transcript.insert(transcript.end(), machine.printed.begin(), machine.printed.end());
    transcript.insert(transcript.end(), platform->calls.begin(), platform->calls.end());
    transcript.push_back(started ? "ended" : "failed: " + machine.GetLastError());
    return transcript;
}

// Compiles the source in both modes and requires the plain and the shaped runs to agree.
void ExpectSameRuns(const std::string& source, const std::string& folder) {
    for (const basic::CompilerMode mode : {basic::CompilerMode::Build, basic::CompilerMode::Debug}) {
        SCOPED_TRACE(mode == basic::CompilerMode::Build ? "Build mode" : "Debug mode");
        const std::string program = pimlib::CompileBasic(source, folder, mode);
        if (program.empty()) return;
        const std::vector<std::string> plain = Run(program, vm::Loading::Plain);
        const std::vector<std::string> shaped = Run(program, vm::Loading::Shaped);
        const auto differ = std::mismatch(plain.begin(), plain.end(), shaped.begin(), shaped.end());
        if (differ.first != plain.end() || differ.second != shaped.end())
            ADD_FAILURE() << "plain and shaped differ at entry " << differ.first - plain.begin() << ": plain \""
                          << (differ.first != plain.end() ? *differ.first : "(end)") << "\", shaped \""
                          << (differ.second != shaped.end() ? *differ.second : "(end)") << "\"";
    }
}

std::string ReadSource(const std::filesystem::path& path) {
    std::string source;
    EXPECT_TRUE(lib::ReadWholeFile(path.string(), source)) << path;
    return lib::TryUtf8ToAnsi(source).value_or(source);
}

TEST(ShapingTest, TestProgramsRunAlikePlainAndShaped) {
    const std::filesystem::path folder = std::string(BRAMBLY_SOURCE_DIR) + "/tests/programs";
    std::vector<std::filesystem::path> files;
    for (const auto& feature : std::filesystem::directory_iterator(folder)) {
        if (!feature.is_directory()) continue;
        for (const auto& file : std::filesystem::directory_iterator(feature.path()))
            if (file.path().extension() == ".bas") files.push_back(file.path());
    }
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        const std::string source = ReadSource(file);
        if (source.find("' error: ") != std::string::npos) continue;  // a program that must not compile
        SCOPED_TRACE(file.string());
        ExpectSameRuns(source, file.parent_path().string());
    }
    EXPECT_GT(files.size(), 100u);
}

TEST(ShapingTest, SamplesRunAlikePlainAndShaped) {
    for (const std::string& name : helppages::SampleNames()) {
        SCOPED_TRACE("sample " + name);
        const std::string folder = helppages::kSamplesFolder + "/" + name;
        ExpectSameRuns(ReadSource(folder + "/" + name + ".bas"), folder);
    }
}

TEST(ShapingTest, HelpExamplesRunAlikePlainAndShaped) {
    for (const helppages::SPage& page : helppages::ReadPages()) {
        const std::vector<std::string> programs = helppages::ExamplePrograms(page.text);
        for (std::size_t i = 0; i < programs.size(); ++i) {
            SCOPED_TRACE(page.key + ".html, example " + std::to_string(i + 1));
            ExpectSameRuns(programs[i], helppages::kHelpFolder);
        }
    }
}

TEST(ShapingTest, GeneratedProgramsRunAlikePlainAndShaped) {
    for (int seed = 1; seed <= kGeneratedPrograms; ++seed) {
        const std::string source = programs::GenerateProgram(static_cast<std::uint64_t>(seed));
        SCOPED_TRACE("generated program " + std::to_string(seed) + ":\n" + source);
        ExpectSameRuns(source, ".");
    }
}

}  // namespace
