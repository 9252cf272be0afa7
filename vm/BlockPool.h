// Where values get their memory. Nearly every instruction makes or drops a storage or a
// scalar part, and a record is a storage and a block of members, so blocks of one size come
// from slabs kept per thread: a slab holds many blocks with no allocator header between
// them, a block dropped is handed to the next value of its size without a trip through the
// general allocator, and a slab whose blocks are all free goes back to the allocator unless
// it is the thread's last one with room. The shared pointers stay the standard ones; only
// their blocks come from slabs.
#pragma once

#include "lib/Sanitizers.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

namespace vm {

namespace pool {

// Under AddressSanitizer blocks come straight from the allocator, so that it sees every
// block's end of life.
constexpr bool kUseSlabs = !BRAMBLY_ADDRESS_SANITIZER;
// A slab's size and alignment: a block finds its slab by clearing the low bits of its address.
constexpr std::size_t kSlabBytes = std::size_t{256} * 1024;

struct SFreeBlock {
    SFreeBlock* next;
};

// The head of a slab; its blocks follow.
struct SSlab {
    SSlab* previous = nullptr;  // in the thread's list of slabs with room
    SSlab* next = nullptr;
    SFreeBlock* free = nullptr;  // blocks handed back
    char* fresh = nullptr;       // the first block never handed out; those after it are neither
    std::size_t used = 0;        // blocks handed out and not back
    bool listed = false;         // in the list of slabs with room
};

constexpr std::size_t kFirstBlockOffset = (sizeof(SSlab) + 15) / 16 * 16;

// One thread's slabs of one size that have room. Trivially destructible, so that it is
// reached without a guard on every use; a drain object hands its empty slabs back when the
// thread ends, after which no empty slab is kept.
struct SSlabList {
    SSlab* head = nullptr;
    std::size_t slabs = 0;  // every slab of this size the thread holds
    bool drainArranged = false;
    bool closed = false;
};

template <std::size_t Size>
SSlabList& Slabs() {
    thread_local SSlabList list;
    return list;
}

inline void Link(SSlabList& list, SSlab* slab) {
    slab->previous = nullptr;
    slab->next = list.head;
    if (list.head) list.head->previous = slab;
    list.head = slab;
    slab->listed = true;
}

inline void Unlink(SSlabList& list, SSlab* slab) {
    (slab->previous ? slab->previous->next : list.head) = slab->next;
    if (slab->next) slab->next->previous = slab->previous;
    slab->listed = false;
}

inline void FreeSlab(SSlabList& list, SSlab* slab) {
    Unlink(list, slab);
    --list.slabs;
    slab->~SSlab();
    ::operator delete (slab, std::align_val_t{kSlabBytes});
}

template <std::size_t Size>
struct SDrain {
    ~SDrain() {
        SSlabList& list = Slabs<Size>();
        for (SSlab* slab = list.head; slab;) {
            SSlab* next = slab->next;
            if (slab->used == 0) FreeSlab(list, slab);
            slab = next;
        }
        list.closed = true;
    }
};

template <std::size_t Size>
SSlab* NewSlab(SSlabList& list) {
    if (!list.drainArranged) {
        thread_local SDrain<Size> drain;
        list.drainArranged = true;
    }
    auto* slab = new (::operator new (kSlabBytes, std::align_val_t{kSlabBytes})) SSlab;
    slab->fresh = reinterpret_cast<char*>(slab) + kFirstBlockOffset;
    ++list.slabs;
    Link(list, slab);
    return slab;
}

template <std::size_t Size>
void* Take() {
    static_assert(Size % alignof(SFreeBlock) == 0 && kFirstBlockOffset + Size <= kSlabBytes);
    if constexpr (!kUseSlabs) return ::operator new(Size);
    SSlabList& list = Slabs<Size>();
    SSlab* slab = list.head ? list.head : NewSlab<Size>(list);
    void* block;
    if (slab->free) {
        block = slab->free;
        slab->free = slab->free->next;
    } else {
        block = slab->fresh;
        slab->fresh += Size;
    }
    ++slab->used;
    if (!slab->free && slab->fresh + Size > reinterpret_cast<char*>(slab) + kSlabBytes) Unlink(list, slab);
    return block;
}

// A slab that was full has room again, or one that has no block out may go back.
template <std::size_t Size>
[[gnu::noinline]] void Relist(SSlab* slab) {
    SSlabList& list = Slabs<Size>();
    if (!slab->listed)
        Link(list, slab);
    else if (slab->used == 0 && (list.closed || slab->previous || slab->next))
        FreeSlab(list, slab);
}

template <std::size_t Size>
void Give(void* memory) {
    if constexpr (!kUseSlabs) {
        ::operator delete(memory);
        return;
    }
    auto* slab = reinterpret_cast<SSlab*>(reinterpret_cast<std::uintptr_t>(memory) & ~(kSlabBytes - 1));
    slab->free = new (memory) SFreeBlock{slab->free};
    if (--slab->used == 0 || !slab->listed) [[unlikely]]
        Relist<Size>(slab);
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
        // Blocks sit Size apart from a 16-byte boundary, Size a multiple of the type's alignment.
        static_assert(alignof(T) <= 16);
        constexpr std::size_t size = sizeof(T) < sizeof(pool::SFreeBlock) ? sizeof(pool::SFreeBlock) : sizeof(T);
        return (size + alignof(pool::SFreeBlock) - 1) / alignof(pool::SFreeBlock) * alignof(pool::SFreeBlock);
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
