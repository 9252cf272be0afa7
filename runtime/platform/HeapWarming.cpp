// Warming the heap for the first frame as start-up work while the window is made.
#include "runtime/platform/HeapWarming.h"

#include "runtime/platform/StartupWork.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace pimlib {
namespace {

constexpr std::size_t kBytesPerPixel = 4;
// What the renderer allocates for its first drawing states and their compilation.
constexpr std::size_t kRendererBytes = std::size_t{8} << 20;
// The largest block warmed: the allocator can be told to keep blocks up to 32 MiB (with their
// bookkeeping) on its heap instead of giving each a mapping of its own, which would go back to the
// system when freed.
constexpr std::size_t kLargestHeapBlock = std::size_t{30} << 20;
constexpr std::size_t kBookkeepingSlack = std::size_t{1} << 20;

std::once_flag warmingStarted;

void TouchEveryPage(char* block, std::size_t bytes) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    volatile char* bytesToTouch = block;  // volatile: the writes must happen though the block is freed next
    for (std::size_t offset = 0; offset < bytes; offset += page) bytesToTouch[offset] = 0;
}

std::size_t SurfaceBytes(int width, int height) {
    return static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) *
           kBytesPerPixel;
}

}  // namespace

void StartHeapWarming(int canvasWidth, int canvasHeight, int windowWidth, int windowHeight) {
    // The canvas, the window's back buffer and the renderer's first drawing states.
    const std::size_t bytes =
        std::min(SurfaceBytes(canvasWidth, canvasHeight) + SurfaceBytes(windowWidth, windowHeight) + kRendererBytes,
                 kLargestHeapBlock);
    std::call_once(warmingStarted, [bytes] {
        // Blocks up to this size stay on the heap, and freed heap stays with the process, so the
        // warmed pages (and the canvas) are not mappings of their own.
        mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes + kBookkeepingSlack));
        mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * bytes));
        // Allocated by the calling thread, the main one, so that the block comes from its heap.
        char* block = static_cast<char*>(std::malloc(bytes));
        if (block == nullptr) return;
        StartStartupWork([block, bytes] {
            TouchEveryPage(block, bytes);
            std::free(block);
        });
    });
}

}  // namespace pimlib
