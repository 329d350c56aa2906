#include "app/start_heap.h"

#include <cstdint>
#include <cstdlib>  // says which C library this is
#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace vantor {

namespace {

#if defined(__GLIBC__)
constexpr std::uintptr_t kHugePage = 2u << 20;
// Enough for the main scene's start (about 15 MB touched); what lies past it grows as usual.
constexpr int kHugeStretch = 64 << 20;
constexpr int kDefaultTopPad = 128 << 10;

// Grows the heap once by kHugeStretch and asks for huge pages over it. Only untouched memory
// is reserved: a page counts once it is first written.
void backHeapWithHugePages() {
    mallopt(M_TOP_PAD, kHugeStretch);
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    void* volatile grow = std::malloc(256 << 10);  // more than the heap has free, so it grows
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    std::free(grow);
    mallopt(M_TOP_PAD, kDefaultTopPad);
    const std::uintptr_t from = (before + kHugePage - 1) & ~(kHugePage - 1), to = after & ~(kHugePage - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}
#endif

}  // namespace

void tuneHeapForStartUp() {
#if defined(__GLIBC__)
    // Blocks up to the largest threshold the C library takes (32 MB) come from the heap: a
    // 3 MB scene's parser asks for about 40 MB, most of it never touched.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    // Freed memory at the heap's top stays for the next allocations instead of going back.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    backHeapWithHugePages();
#endif
}

}  // namespace vantor
