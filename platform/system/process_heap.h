#pragma once
// The allocator's heap for one render in a fresh process. In some virtual machines the first
// write to each fresh 4 KiB page traps at a cost of about 10 microseconds; a render's
// libraries (fonts, text, the compositor's caches) touch some hundreds of heap pages, so the
// heap is put on 2 MiB pages where the kernel offers them.

namespace platform {

// Call once, first thing in main, before any thread starts. Moves the program break to a
// 2 MiB boundary, has the allocator grow its heap from there by a padded step and advises
// that range for large pages; all threads share that heap. Does nothing under the address
// sanitizer, whose allocator does not use the break.
void PlaceHeapInLargePages();

// For a process that forks a child per render: small blocks it frees are merged at once
// rather than kept in the allocator's fast lists. A child's first large allocation would
// otherwise merge all of the parent's, writing to (and so copying) every page they lie on,
// a cost that grows with everything the parent ever freed. Call before the parent's own work.
void PrepareHeapForForking();

}  // namespace platform
