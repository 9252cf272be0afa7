// The bounded run of a fuzzed program: the runtime machine on the recording platform, with the
// built-ins that would wait or end the process made harmless, a memory budget, and a debugger
// that steps through everything and stops the run at its step or time budget.
#include "tests/fuzz/ProgramRun.h"

#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/MemoryBudget.h"
#include "tests/runtime/FakePlatform.h"

#include "lib/CodePages.h"
#include "runtime/Builtin.h"
#include "runtime/Vumo.h"
#include "runtime/platform/DebugState.h"

#include <chrono>
#include <memory>
#include <stdexcept>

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
        const bool spent = stops > kMaxStops || Clock::now() - start > kMaxRunTime;
        return static_cast<int>(spent ? vm::DebugMode::Stop : vm::DebugMode::StepInto);
    }
    void OnError(vm::CallFrameStack* frames, const std::string& message) override {
        if (!frames->empty()) pimlib::DebugStateText(frames->back());
    }

private:
    long stops = 0;
    const Clock::time_point start = Clock::now();
};

// The runtime machine that asks for a stop before every instruction of the main program, so
// that the stepping debugger takes over from its first line, and that counts those
// instructions, so that a main program without debug lines ends as well.
class CFuzzMachine : public pimlib::CVumo {
public:
    CFuzzMachine() : pimlib::CVumo(std::make_shared<CFuzzPlatform>()) {
        // Sleep would wait as long as the program asks.
        pimlib::RegisterBuiltin(*this, "Sleep", [](pimlib::CVumo&, vm::ValueStack* stack) {
            pimlib::TakeNumber(stack);
            pimlib::PushNull(stack);
        });
        SetDebugger(std::make_shared<CStepBudget>());
        TakeMainSteps();
    }
    void OnMainStep() override {
        if (++mainSteps > kMaxStops) throw std::runtime_error("Step budget spent");
        GetDebugger().breakRequested.store(true, std::memory_order_release);
    }

private:
    long mainSteps = 0;
};

}  // namespace

void RunBounded(const std::string& program) {
    const int codePage = lib::ActiveCodePage();
    try {
        CMemoryBudget budget(kMaxProgramMemory);
        CFuzzMachine machine;
        if (machine.LoadProgramFromString(program)) machine.Run();
    } catch (const std::bad_alloc&) {
        // The budget was passed outside the machine's own error handling.
    }
    // "#codepage" switches the page for the whole process; the next input starts as this one.
    lib::SetCodePage(codePage);
}

}  // namespace fuzz
