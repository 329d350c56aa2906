#include "app/start_heap.h"

#include <cstdlib>  // says which C library this is
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vantor {

void keepLargeBlocksInTheHeap() {
#if defined(__GLIBC__)
    // Blocks up to the largest threshold the C library takes (32 MB) come from the heap: a
    // 3 MB scene's parser asks for about 40 MB, most of it never touched.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    // Freed memory at the heap's top stays for the next allocations instead of going back.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

}  // namespace vantor
