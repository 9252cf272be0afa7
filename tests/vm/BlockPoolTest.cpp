// The free lists values take their memory from: blocks are reused, a thread keeps no
// more than the limit, and a thread's blocks go back when it ends.
#include "vm/BlockPool.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace vm {
namespace {

struct SBlock {
    char bytes[200];  // a size of its own, so no value shares this thread's list
};

TEST(BlockPoolTest, KeepsAtMostTheLimitAndReusesWhatItKeeps) {
    CPoolAllocator<SBlock> allocator;
    std::vector<SBlock*> blocks;
    for (std::size_t i = 0; i < pool::kMaxFreeBlocks + 2; ++i) blocks.push_back(allocator.allocate(1));
    for (SBlock* block : blocks) allocator.deallocate(block, 1);
    EXPECT_EQ(pool::FreeList<sizeof(SBlock)>().count, pool::kMaxFreeBlocks);

    SBlock* reused = allocator.allocate(1);
    if (pool::kMaxFreeBlocks > 0) {
        EXPECT_EQ(reused, blocks[pool::kMaxFreeBlocks - 1]);
    }
    allocator.deallocate(reused, 1);
}

// Looks at the thread's list after every other object of the thread has ended: thread
// objects end in the reverse order of their construction, and this one comes first.
struct SListAtThreadEnd {
    std::size_t* kept = nullptr;
    ~SListAtThreadEnd() { *kept = pool::FreeList<sizeof(SBlock)>().count; }
};

TEST(BlockPoolTest, AThreadHandsItsBlocksBackWhenItEnds) {
    std::size_t keptWhileRunning = 0;
    std::size_t keptAtEnd = 1;
    std::thread worker([&] {
        thread_local SListAtThreadEnd atEnd;
        atEnd.kept = &keptAtEnd;
        CPoolAllocator<SBlock> allocator;
        allocator.deallocate(allocator.allocate(1), 1);
        keptWhileRunning = pool::FreeList<sizeof(SBlock)>().count;
    });
    worker.join();
    EXPECT_EQ(keptWhileRunning, pool::kMaxFreeBlocks > 0 ? 1u : 0u);
    EXPECT_EQ(keptAtEnd, 0u);
}

}  // namespace
}  // namespace vm
