// A ceiling on the memory a fuzzed program may hold. A program that doubles a text in a loop
// would otherwise take all memory within a few dozen steps; with the budget armed, an allocation
// beyond it throws std::bad_alloc, which the machine turns into a run-time error, and the run
// ends like any other failing program.
#pragma once

#include <cstddef>

namespace fuzz {

// Arms the budget for its lifetime: from now on at most `bytes` more may be held at once.
class CMemoryBudget {
public:
    explicit CMemoryBudget(std::size_t bytes);
    ~CMemoryBudget();
    CMemoryBudget(const CMemoryBudget&) = delete;
    CMemoryBudget& operator=(const CMemoryBudget&) = delete;

    // Whether an allocation was refused since the budget was armed.
    bool Refused() const;

private:
    std::size_t refusalsBefore;
};

}  // namespace fuzz
