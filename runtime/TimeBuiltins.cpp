// The time built-ins: seconds since the machine started, the local date and time, and a
// pause. Spans are measured on a steady clock; the date and time is the system's local time.
#include "runtime/Builtin.h"
#include "runtime/BuiltinGroups.h"
#include "runtime/SteadyClock.h"
#include "runtime/Vumo.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace pimlib {
namespace {

// A pause sleeps in slices no longer than this, so that a huge or infinite request never
// overflows the clock's duration type; it simply goes on sleeping.
constexpr double kMaxSleepSliceMilliseconds = 1000;

// Seconds since the machine was created, in millisecond steps.
void GetTime(CVumo& machine, vm::ValueStack* stack) {
    vm::PushNumber(stack, static_cast<double>(SteadyMilliseconds() - machine.startTime) / 1000);
}

void GetDateTime(CVumo&, vm::ValueStack* stack) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    vm::CValue result;
    result.Member("year").SetNumber(local.tm_year + 1900);
    result.Member("month").SetNumber(local.tm_mon + 1);
    result.Member("day").SetNumber(local.tm_mday);
    result.Member("weekday").SetNumber(local.tm_wday + 1);  // 1 = Sunday
    result.Member("hours").SetNumber(local.tm_hour);
    result.Member("minutes").SetNumber(local.tm_min);
    result.Member("seconds").SetNumber(local.tm_sec);
    stack->push_back(std::move(result));
}

// Blocks the main thread without handling window messages: input waits in the queue. A request
// to end the program ends the pause at once. Zero, negative and NaN durations return at once.
void Sleep(CVumo& machine, vm::ValueStack* stack) {
    double seconds = TakeNumber(stack);
    double deadline = static_cast<double>(SteadyMilliseconds()) + seconds * 1000;
    for (double now = static_cast<double>(SteadyMilliseconds()); deadline > now;
         now = static_cast<double>(SteadyMilliseconds())) {
        double slice = std::min(deadline - now, kMaxSleepSliceMilliseconds);
        const auto sliceEnd =
            std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                   std::chrono::duration<double, std::milli>(slice));
        if (machine.GetEndRequest().WaitUntil(sliceEnd)) break;
    }
    PushNull(stack);
}

}  // namespace

void RegisterTimeBuiltins(CVumo& machine) {
    RegisterBuiltin(machine, "GetTime", GetTime);
    RegisterBuiltin(machine, "GetDateTime", GetDateTime);
    RegisterBuiltin(machine, "Sleep", Sleep);
}

}  // namespace pimlib
