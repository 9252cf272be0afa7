// The shared pointer of values' storages and scalar parts. It keeps the standard shared
// pointer's interface (copy shares, use_count, comparison by address) but counts in a plain
// integer beside the object, in one pool block: values never leave the machine's thread, so
// no count needs an atomic instruction, even once the runtime has started other threads.
#pragma once

#include <cstdint>
#include <utility>

#include "vm/BlockPool.h"

namespace vm {

// The block of a shared object: the object and how many pointers share it.
template <typename T>
struct SSharedBlock {
    T object;
    std::uint32_t references = 1;
};

// How a block is destroyed when its last pointer goes; a type may take this over (the value
// storage does, so that freeing a deep value does not recurse once per level).
template <typename T>
void DestroySharedBlock(SSharedBlock<T>* block) {
    PoolDelete(block);
}

template <typename T>
class CSharedRef {
public:
    CSharedRef() = default;
    CSharedRef(const CSharedRef& other) : block(other.block) {
        if (block) ++block->references;
    }
    CSharedRef(CSharedRef&& other) noexcept : block(std::exchange(other.block, nullptr)) {}
    // The old object is released last: it may own the object that other points to.
    CSharedRef& operator=(const CSharedRef& other) {
        if (other.block) ++other.block->references;
        Release(std::exchange(block, other.block));
        return *this;
    }
    CSharedRef& operator=(CSharedRef&& other) noexcept {
        if (this != &other) Release(std::exchange(block, std::exchange(other.block, nullptr)));
        return *this;
    }
    ~CSharedRef() { Release(block); }

    // A new object, value-initialised, shared by this one pointer.
    static CSharedRef Make() {
        CSharedRef made;
        made.block = PoolNew<SSharedBlock<T>>();
        return made;
    }

    T* get() const { return block ? &block->object : nullptr; }
    T& operator*() const { return block->object; }
    T* operator->() const { return &block->object; }
    explicit operator bool() const { return block != nullptr; }
    long use_count() const { return block ? static_cast<long>(block->references) : 0; }
    void reset() { Release(std::exchange(block, nullptr)); }
    bool operator==(const CSharedRef& other) const { return block == other.block; }

private:
    static void Release(SSharedBlock<T>* released) {
        if (released && --released->references == 0) DestroySharedBlock(released);
    }

    SSharedBlock<T>* block = nullptr;
};

}  // namespace vm
