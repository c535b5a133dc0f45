/*
 * Limits glibc's allocator to one arena with thresholds based on kLargeBlock, and returns free
 * memory on request; elsewhere both calls do nothing.
 */
#include "platform/Heap.h"

#include <cstddef>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace gf::heap {

void tune() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, kLargeBlock);
  mallopt(M_TRIM_THRESHOLD, 2 * kLargeBlock);
#endif
}

void giveBack() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace gf::heap
