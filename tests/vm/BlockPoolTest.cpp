// The slabs values take their memory from: blocks are reused and never overlap, a thread
// keeps no empty slab but its last one with room, and a thread's slabs go back when it ends.
#include "vm/BlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace vm {
namespace {

struct SBlock {
    char bytes[200];  // a size of its own, so no value shares this thread's slabs
};

constexpr std::size_t kBlocksPerSlab = (pool::kSlabBytes - pool::kFirstBlockOffset) / sizeof(SBlock);

TEST(BlockPoolTest, ReusesBlocksAndKeepsOnlyOneEmptySlab) {
    CPoolAllocator<SBlock> allocator;
    std::vector<SBlock*> blocks;
    for (std::size_t i = 0; i < 3 * kBlocksPerSlab + 1; ++i) {
        blocks.push_back(allocator.allocate(1));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(blocks.back()) % alignof(SBlock), 0u);
        std::memset(blocks.back()->bytes, static_cast<int>(i % 251), sizeof(SBlock));
    }
    for (std::size_t i = 0; i < blocks.size(); ++i)
        ASSERT_EQ(blocks[i]->bytes[sizeof(SBlock) - 1], static_cast<char>(i % 251)) << "block " << i;
    if (pool::kUseSlabs) {
        EXPECT_EQ(pool::Slabs<sizeof(SBlock)>().slabs, 4u);
    }

    for (SBlock* block : blocks) allocator.deallocate(block, 1);
    if (pool::kUseSlabs) {
        EXPECT_EQ(pool::Slabs<sizeof(SBlock)>().slabs, 1u);
    }

    SBlock* reused = allocator.allocate(1);
    if (pool::kUseSlabs) {
        EXPECT_EQ(reused, blocks.back());
    }
    allocator.deallocate(reused, 1);
}

// Looks at the thread's slabs after every other object of the thread has ended: thread
// objects end in the reverse order of their construction, and this one comes first.
struct SSlabsAtThreadEnd {
    std::size_t* kept = nullptr;
    ~SSlabsAtThreadEnd() { *kept = pool::Slabs<sizeof(SBlock)>().slabs; }
};

TEST(BlockPoolTest, AThreadHandsItsSlabsBackWhenItEnds) {
    std::size_t keptWhileRunning = 0;
    std::size_t keptAtEnd = 1;
    std::thread worker([&] {
        thread_local SSlabsAtThreadEnd atEnd;
        atEnd.kept = &keptAtEnd;
        CPoolAllocator<SBlock> allocator;
        allocator.deallocate(allocator.allocate(1), 1);
        keptWhileRunning = pool::Slabs<sizeof(SBlock)>().slabs;
    });
    worker.join();
    EXPECT_EQ(keptWhileRunning, pool::kUseSlabs ? 1u : 0u);
    EXPECT_EQ(keptAtEnd, 0u);
}

}  // namespace
}  // namespace vm
