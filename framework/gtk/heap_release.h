#pragma once
// Memory the allocator holds free, handed back to the system once the pages have settled.

namespace fw::gtk {

/// In a few seconds (the pages' last files served by then), returns the free memory of
/// every heap of the process to the system. The pages' files pass through the heap
/// decompressed and the threads' heaps keep what they freed: without this, a process at
/// rest keeps the high mark of its busiest moment. Main thread.
void release_free_heap_soon();

}  // namespace fw::gtk
