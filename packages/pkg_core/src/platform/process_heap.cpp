#include "pkg_core/platform/process_heap.h"

#if defined(__GLIBC__)
#include <malloc.h>

#include <cstdlib>
#endif

namespace {

#if defined(__GLIBC__)
constexpr int keptTrimThreshold = 1 << 30;
// The C library's own padding kept above a heap's top when it shrinks (its documented default).
constexpr int keptTopPad = 128 << 10;
// Freeing a block of at least this size makes the C library try to shrink the arena it came from.
constexpr size_t shrinkingFree = 128 << 10;
#endif

} // namespace

void configureProcessHeap()
{
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, keptTrimThreshold);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
#endif
}

void releaseFreedHeap()
{
#if defined(__GLIBC__)
    malloc_trim(0);
    // malloc_trim leaves the free top of a thread's own arena in place (it shrinks the main heap's top only), and
    // an arena shrinks its top when a large block is freed only while that top is over the trim threshold. So
    // the threshold and the padding kept above the top are lowered for one such free: the calling thread's arena
    // hands back its free top too. The pointer is volatile so that the compiler keeps the allocation and its free.
    mallopt(M_TRIM_THRESHOLD, 0);
    mallopt(M_TOP_PAD, 0);
    void* volatile block = std::malloc(shrinkingFree);
    std::free(block);
    mallopt(M_TOP_PAD, keptTopPad);
    mallopt(M_TRIM_THRESHOLD, keptTrimThreshold);
#endif
}
