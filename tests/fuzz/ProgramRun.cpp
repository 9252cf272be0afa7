// The bounded run of a fuzzed program: the runtime machine on the recording platform, with the
// built-ins that would wait or end the process made harmless, a memory budget, a debugger that
// steps through everything and a counting built-in, either of which stops the run at its step or
// time budget; run loaded plain and loaded shaped, and compared.
#include "tests/fuzz/ProgramRun.h"

#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/MemoryBudget.h"
#include "tests/runtime/FakePlatform.h"
#include "tests/runtime/RepeatableMachine.h"

#include "lib/CodePages.h"
#include "lib/Opcode.h"
#include "lib/Text.h"
#include "runtime/platform/DebugState.h"
#include "vm/LoadedFunction.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fuzz {

namespace {

// Enough for loops and recursions of some depth, few enough that thousands of runs take seconds.
constexpr long kMaxStops = 20000;
// A stop may follow a slow instruction (a long text built, a big map copied); the clock ends
// a run that stays within the stops but not within this time.
constexpr std::chrono::milliseconds kMaxRunTime{1000};
// Far above what a program that is not running away holds.
constexpr std::size_t kMaxProgramMemory = 64u * 1024 * 1024;

using Clock = std::chrono::steady_clock;

// The recording platform, with settings in the scratch folder and Quit ending only the run.
class CFuzzPlatform : public pimlib::CFakePlatform {
public:
    CFuzzPlatform() { settingsPath = ScratchFolder() + "/settings.ini"; }
    [[noreturn]] void Quit() override { throw std::runtime_error("Quit"); }
};

// Steps into every call and counts the stops; stops the run when the budget is spent. The state
// text is built at the 1st, 2nd, 4th, 8th... stop and at an error, which keeps its cost linear.
class CStepBudget : public vm::IDebugger {
public:
    int OnBreak(vm::CallFrameStack* frames) override {
        if (((stops + 1) & stops) == 0) pimlib::DebugStateText(frames->back());
        return static_cast<int>(Spend() ? vm::DebugMode::Stop : vm::DebugMode::StepInto);
    }
    void OnError(vm::CallFrameStack* frames, const std::string& message) override {
        if (!frames->empty()) pimlib::DebugStateText(frames->back());
    }
    // Counts one step; true once the steps or the time are spent.
    bool Spend() {
        ++stops;
        spent = spent || stops > kMaxStops || Clock::now() - start > kMaxRunTime;
        return spent;
    }

    bool spent = false;

private:
    long stops = 0;
    const Clock::time_point start = Clock::now();
};

// The built-in that a program run as it stands calls where its functions start and its loops
// turn: it spends a step of the budget, ending the run when it is spent, and gives null. It
// declares its effect on the stack, so that the loader counts the stack across it.
class CStepCounter : public vm::IFunction {
public:
    static constexpr const char* kName = "count a step";
    explicit CStepCounter(std::shared_ptr<CStepBudget> budget) : budget(std::move(budget)) {}
    std::string GetName() const override { return kName; }
    bool Execute(vm::CVirtualMachine*, vm::ValueStack* stack, vm::CallFrameStack*) override {
        if (budget->Spend()) return false;
        stack->emplace_back();
        return true;
    }
    bool IsInternal() const override { return true; }
    bool IsEmpty() const override { return false; }
    std::optional<vm::SStackEffect> StackEffect() const override { return vm::SStackEffect{0, 1}; }

private:
    std::shared_ptr<CStepBudget> budget;
};

// The runtime machine that asks for a stop before every instruction of the main program, so
// that the stepping debugger takes over from its first line, and that counts those
// instructions, so that a main program without debug lines ends as well. Its clock and chance
// are counts, so that two runs of one program may be compared.
class CFuzzMachine : public pimlib::CRepeatableMachine {
public:
    CFuzzMachine(const std::shared_ptr<CFuzzPlatform>& platform, vm::Loading loading)
        : pimlib::CRepeatableMachine(platform), platform(platform), budget(std::make_shared<CStepBudget>()) {
        SetDebugger(budget);
        SetLoading(loading);
        TakeMainSteps();
        AddFunction(std::make_shared<CStepCounter>(budget));
    }
    void OnMainStep() override {
        if (++mainSteps > kMaxStops) {
            budget->spent = true;
            throw std::runtime_error("Step budget spent");
        }
        GetDebugger().breakRequested.store(true, std::memory_order_release);
    }

    std::shared_ptr<CFuzzPlatform> platform;
    std::shared_ptr<CStepBudget> budget;

private:
    long mainSteps = 0;
};

// The instructions of the loaded functions that the table calls, leaving out the null ones and
// the end: all of them, or only those that run as they were written.
long CountInstructions(const vm::CVirtualMachine& machine, bool onlyAsWritten) {
    long count = 0;
    for (const auto& [name, function] : machine.GetFunctions()) {
        const auto* loaded = dynamic_cast<const vm::CFunction*>(function.get());
        if (!loaded) continue;
        for (const vm::SInstruction& instruction : loaded->Instructions())
            if (instruction.opcode != vm::Opcode::Null &&
                (!onlyAsWritten || instruction.operation == static_cast<vm::Operation>(instruction.opcode)))
                ++count;
    }
    return count;
}

// What a run did, when it ended on its own: what it printed and asked of the platform, and how
// it ended (empty when a budget ended it); and the count of its instructions that run as written.
struct SRun {
    std::vector<std::string> outcome;
    long asWritten = 0;
};

SRun RunOnce(const std::string& program, vm::Loading loading) {
    std::filesystem::remove(ScratchFolder() + "/settings.ini");
    SRun run;
    bool spent = false;
    try {
        CMemoryBudget memory(kMaxProgramMemory);
        CFuzzMachine machine(std::make_shared<CFuzzPlatform>(), loading);
        const bool loaded = machine.LoadProgramFromString(program);
        run.asWritten = CountInstructions(machine, true);
        const bool ran = loaded && machine.Run();
        run.outcome = std::move(machine.printed);
        run.outcome.insert(run.outcome.end(), machine.platform->calls.begin(), machine.platform->calls.end());
        run.outcome.push_back(!loaded ? "not loaded" : ran ? "ended" : "failed: " + machine.GetLastError());
        spent = machine.budget->spent || memory.Refused();
    } catch (const std::bad_alloc&) {
        // The budget was passed outside the machine's own error handling.
        spent = true;
    }
    if (spent) run.outcome.clear();
    return run;
}

// Runs the program loaded plain and shaped, requires the two to agree, and counts the
// instructions that the shaped load changed.
void RunAndCompare(const std::string& program) {
    const int codePage = lib::ActiveCodePage();
    const SRun plain = RunOnce(program, vm::Loading::Plain);
    // "#codepage" switches the page for the whole process; each run starts as the input did.
    lib::SetCodePage(codePage);
    const SRun shaped = RunOnce(program, vm::Loading::Shaped);
    lib::SetCodePage(codePage);
    Require(plain.outcome.empty() || shaped.outcome.empty() || plain.outcome == shaped.outcome,
            "loaded plain and shaped, a program does the same");
    CountReached("instructions the shaped load changed", plain.asWritten - shaped.asWritten);
}

// A line as the loader reads it: its mnemonic and operand.
struct SLine {
    std::string mnemonic;
    std::string operand;
};

SLine ReadLine(const std::string& text) {
    const std::string line = lib::Trim(text);
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos) return {line, line};
    return {line.substr(0, blank), lib::Trim(line.substr(blank + 1))};
}

bool BindsParameter(const std::string& mnemonic) {
    return mnemonic.empty() || mnemonic == lib::Mnemonic(lib::Opcode::Null) ||
           mnemonic == lib::Mnemonic(lib::Opcode::DebugFile) || mnemonic == lib::Mnemonic(lib::Opcode::DebugLine) ||
           mnemonic == lib::Mnemonic(lib::Opcode::PopVar) || mnemonic == lib::Mnemonic(lib::Opcode::PopRef);
}

// The program with a call of the step counter where each function's own code starts (behind its
// debug lines and parameters, which the loader counts as its parameters) and behind each label
// that a jump further down names: every loop turns at such a label, and every recursion calls.
// The lines are cut at LF alone and kept byte for byte, as the loader reads them.
std::string WithCountedSteps(const std::string& program) {
    const std::deque<std::string> lines = lib::SplitOnNewline(program);
    std::vector<SLine> read;
    for (const std::string& line : lines) read.push_back(ReadLine(line));
    // The labels named by a jump, with the last line where one is.
    std::map<std::string, std::size_t> lastJump;
    for (std::size_t at = 0; at < read.size(); ++at)
        if (read[at].mnemonic == lib::Mnemonic(lib::Opcode::Goto) ||
            read[at].mnemonic == lib::Mnemonic(lib::Opcode::If))
            lastJump[read[at].operand] = at;
    const std::string count =
        "call " + std::string(CStepCounter::kName) + "\n" + std::string(lib::Mnemonic(lib::Opcode::Pop)) + "\n";
    std::string counted;
    bool functionStarts = false;  // behind a function line, before its own code
    for (std::size_t at = 0; at < read.size(); ++at) {
        const SLine& line = read[at];
        if (functionStarts && !BindsParameter(line.mnemonic)) {
            counted += count;
            functionStarts = false;
        }
        counted += lines[at];
        counted += '\n';
        if (line.mnemonic == lib::kFunctionWord) functionStarts = true;
        const auto jump = lastJump.find(line.operand);
        if (line.mnemonic == lib::kLabelWord && jump != lastJump.end() && jump->second > at) counted += count;
    }
    if (functionStarts) counted += count;
    return counted;
}

}  // namespace

void RunStepped(const std::string& program) {
    RunAndCompare(program);
}

void RunAsItStands(const std::string& program) {
    RunAndCompare(WithCountedSteps(program));
}

}  // namespace fuzz
