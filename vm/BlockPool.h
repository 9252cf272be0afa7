// Where values get their memory. Nearly every instruction makes or drops a storage or a
// scalar part, so both come from free lists of same-sized blocks kept per thread: a block
// dropped is handed to the next value of its size without a trip through the general
// allocator. The shared pointers stay the standard ones; only their blocks are recycled.
#pragma once

#include "lib/Sanitizers.h"

#include <cstddef>
#include <memory>
#include <new>

namespace vm {

namespace pool {

// Blocks a thread keeps per size: far more than the temporaries of any expression, few
// enough (a few MiB) that the storages of a dropped big array go back to the allocator.
// Under AddressSanitizer nothing is kept, so that it sees every block's end of life.
#if BRAMBLY_ADDRESS_SANITIZER
constexpr std::size_t kMaxFreeBlocks = 0;
#else
constexpr std::size_t kMaxFreeBlocks = 16384;
#endif

struct SFreeBlock {
    SFreeBlock* next;
};

// One thread's free blocks of one size. Trivially destructible, so that it is reached
// without a guard on every use; a drain object hands its blocks back when the thread ends.
struct SFreeList {
    SFreeBlock* head = nullptr;
    std::size_t count = 0;
    bool drainArranged = false;
    bool closed = false;  // the thread is ending: blocks go straight back to the allocator
};

template <std::size_t Size>
SFreeList& FreeList() {
    thread_local SFreeList list;
    return list;
}

template <std::size_t Size>
struct SDrain {
    ~SDrain() {
        SFreeList& list = FreeList<Size>();
        while (list.head) {
            SFreeBlock* block = list.head;
            list.head = block->next;
            ::operator delete(block);
        }
        list.count = 0;
        list.closed = true;
    }
};

// Makes sure the thread's blocks of this size go back to the allocator when it ends.
template <std::size_t Size>
void ArrangeDrain() {
    thread_local SDrain<Size> drain;
    FreeList<Size>().drainArranged = true;
}

template <std::size_t Size>
void* Take() {
    SFreeList& list = FreeList<Size>();
    if (!list.head) return ::operator new(Size);
    SFreeBlock* block = list.head;
    list.head = block->next;
    --list.count;
    return block;
}

template <std::size_t Size>
void Give(void* memory) {
    SFreeList& list = FreeList<Size>();
    if (list.count >= kMaxFreeBlocks || list.closed) {
        ::operator delete(memory);
        return;
    }
    if (!list.drainArranged) ArrangeDrain<Size>();
    list.head = new (memory) SFreeBlock{list.head};
    ++list.count;
}

}  // namespace pool

// An allocator for std::allocate_shared that takes single blocks from the pool.
template <typename T>
class CPoolAllocator {
public:
    using value_type = T;

    CPoolAllocator() = default;
    template <typename U>
    CPoolAllocator(const CPoolAllocator<U>&) {}

    T* allocate(std::size_t n) {
        if (n != 1) return std::allocator<T>().allocate(n);
        return static_cast<T*>(pool::Take<BlockSize()>());
    }

    void deallocate(T* block, std::size_t n) {
        if (n != 1)
            std::allocator<T>().deallocate(block, n);
        else
            pool::Give<BlockSize()>(block);
    }

    template <typename U>
    bool operator==(const CPoolAllocator<U>&) const {
        return true;
    }

private:
    static constexpr std::size_t BlockSize() {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        return sizeof(T) < sizeof(pool::SFreeBlock) ? sizeof(pool::SFreeBlock) : sizeof(T);
    }
};

// A new object in a pool block, and its end; for blocks that no standard holder manages.
template <typename T>
T* PoolNew() {
    CPoolAllocator<T> allocator;
    T* block = allocator.allocate(1);
    try {
        return new (block) T();
    } catch (...) {
        allocator.deallocate(block, 1);
        throw;
    }
}

template <typename T>
void PoolDelete(T* object) {
    object->~T();
    CPoolAllocator<T>().deallocate(object, 1);
}

}  // namespace vm
