// The memory budget of fuzzed programs: the global operator new and delete (all but the aligned
// ones, which keep the library's own pair) replaced by versions that count the bytes held and
// refuse what would pass the armed ceiling.
#include "tests/fuzz/MemoryBudget.h"

#include <malloc.h>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> heldBytes{0};
// No ceiling while no budget is armed.
std::atomic<std::size_t> ceiling{static_cast<std::size_t>(-1)};
std::atomic<std::size_t> refusals{0};

void* Allocate(std::size_t size) {
    if (size > ceiling.load() - std::min(heldBytes.load(), ceiling.load())) {
        ++refusals;
        throw std::bad_alloc();
    }
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block) throw std::bad_alloc();
    heldBytes += malloc_usable_size(block);
    return block;
}

void Release(void* block) noexcept {
    if (!block) return;
    heldBytes -= malloc_usable_size(block);
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept {
    return operator new(size, nothrow);
}
void operator delete(void* block) noexcept {
    Release(block);
}
void operator delete[](void* block) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    Release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    Release(block);
}

namespace fuzz {

CMemoryBudget::CMemoryBudget(std::size_t bytes) : refusalsBefore(refusals.load()) {
    ceiling = heldBytes.load() + bytes;
}

bool CMemoryBudget::Refused() const {
    return refusals.load() != refusalsBefore;
}

CMemoryBudget::~CMemoryBudget() {
    ceiling = static_cast<std::size_t>(-1);
}

}  // namespace fuzz
