#include "pkg_core/platform/process_heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void configureProcessHeap()
{
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
#endif
}

void releaseFreedHeap()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
