// The runtime's clock for measuring time spans (GetTime, Sleep): a steady clock, so that
// changes of the system time never make a run's time jump or a pause end early or late.
#pragma once

#include <chrono>
#include <cstdint>

namespace pimlib {

inline int64_t SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace pimlib
