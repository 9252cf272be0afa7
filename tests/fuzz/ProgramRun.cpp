// The bounded run of a fuzzed program: the runtime machine on the recording platform, with the
// built-ins that would wait or end the process made harmless, a memory budget, and a debugger
// that steps through everything and stops the run at its step or time budget; run loaded plain
// and loaded shaped, and compared.
#include "tests/fuzz/ProgramRun.h"

#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/MemoryBudget.h"
#include "tests/runtime/FakePlatform.h"
#include "tests/runtime/RepeatableMachine.h"

#include "lib/CodePages.h"
#include "runtime/platform/DebugState.h"

#include <chrono>
#include <filesystem>
#include <memory>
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
        ++stops;
        if ((stops & (stops - 1)) == 0) pimlib::DebugStateText(frames->back());
        spent = spent || stops > kMaxStops || Clock::now() - start > kMaxRunTime;
        return static_cast<int>(spent ? vm::DebugMode::Stop : vm::DebugMode::StepInto);
    }
    void OnError(vm::CallFrameStack* frames, const std::string& message) override {
        if (!frames->empty()) pimlib::DebugStateText(frames->back());
    }

    bool spent = false;

private:
    long stops = 0;
    const Clock::time_point start = Clock::now();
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

// What a run did, when it ended on its own: what it printed and asked of the platform, and how
// it ended. Empty when a budget ended it.
std::vector<std::string> RunOnce(const std::string& program, vm::Loading loading) {
    std::filesystem::remove(ScratchFolder() + "/settings.ini");
    std::vector<std::string> outcome;
    bool spent = false;
    try {
        CMemoryBudget memory(kMaxProgramMemory);
        CFuzzMachine machine(std::make_shared<CFuzzPlatform>(), loading);
        const bool loaded = machine.LoadProgramFromString(program);
        const bool ran = loaded && machine.Run();
        outcome = std::move(machine.printed);
        outcome.insert(outcome.end(), machine.platform->calls.begin(), machine.platform->calls.end());
        outcome.push_back(!loaded ? "not loaded" : ran ? "ended" : "failed: " + machine.GetLastError());
        spent = machine.budget->spent || memory.Refused();
    } catch (const std::bad_alloc&) {
        // The budget was passed outside the machine's own error handling.
        spent = true;
    }
    return spent ? std::vector<std::string>() : outcome;
}

}  // namespace

void RunBounded(const std::string& program) {
    const int codePage = lib::ActiveCodePage();
    const std::vector<std::string> plain = RunOnce(program, vm::Loading::Plain);
    // "#codepage" switches the page for the whole process; each run starts as the input did.
    lib::SetCodePage(codePage);
    const std::vector<std::string> shaped = RunOnce(program, vm::Loading::Shaped);
    lib::SetCodePage(codePage);
    Require(plain.empty() || shaped.empty() || plain == shaped, "loaded plain and shaped, a program does the same");
}

}  // namespace fuzz
