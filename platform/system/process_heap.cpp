#include "platform/system/process_heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace platform {
namespace {

constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
// What the heap grows by at once: the reference scene's render uses a few megabytes of it.
// Only the pages written are backed.
constexpr int kHeapStep = 16 << 20;
// Blocks up to this size come from the heap, not from mappings of their own in small pages.
constexpr int kMappedFrom = 4 << 20;

// Not called in the address-sanitizer build, whose allocator keeps a heap of its own.
[[maybe_unused]] uintptr_t ProgramBreak() { return reinterpret_cast<uintptr_t>(sbrk(0)); }

}  // namespace

void PlaceHeapInLargePages() {
#if defined(__SANITIZE_ADDRESS__)
  return;
#else
  // One heap for every thread: each extra arena would be touched page by page.
  mallopt(M_ARENA_MAX, 1);
  // Freed space at the heap's top stays for the rest of the render instead of going back.
  mallopt(M_TRIM_THRESHOLD, 2 * kHeapStep);
  // The allocator takes a break that moved under it as another user's memory and carries on
  // from the new break; skipped addresses are never touched and cost nothing. The break goes
  // one small page short of a 2 MiB boundary, so that the allocator's own bookkeeping at the
  // start of the new space lands below the boundary: a large page can back a range only if
  // nothing in it was touched before the advice.
  const uintptr_t current = ProgramBreak();
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  uintptr_t boundary = (current + page + kLargePage - 1) & ~(kLargePage - 1);
  if (sbrk(static_cast<intptr_t>(boundary - page - current)) == reinterpret_cast<void*>(-1)) return;
  // One block of the whole step, taken from the heap and given back, grows the heap by that
  // much at once and touches only the two ends.
  mallopt(M_MMAP_THRESHOLD, 2 * kHeapStep);
  void* volatile step = std::malloc(kHeapStep);
  const uintptr_t end = ProgramBreak();
  if (end > boundary) madvise(reinterpret_cast<void*>(boundary), end - boundary, MADV_HUGEPAGE);
  std::free(step);
  mallopt(M_MMAP_THRESHOLD, kMappedFrom);
#endif
}

void PrepareHeapForForking() {
#if !defined(__SANITIZE_ADDRESS__)
  mallopt(M_MXFAST, 0);
#endif
}

}  // namespace platform
