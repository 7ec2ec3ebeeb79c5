#pragma once
// How the allocator keeps the process's heap. Both are set before the second thread starts.
#include <cstddef>

namespace sys {

// Caps the number of heaps (arenas) the allocator makes for threads that allocate at once;
// without a cap each such thread gets its own, and memory freed in one is not reused by the
// others. Returns false when the allocator refused.
bool LimitHeapArenas(int count);

// Blocks of at least `bytes` get pages of their own, given back to the system when freed.
// Without this the allocator raises the bound to the largest block freed so far, so later
// large blocks (pictures) come from the heap and their pages stay after they are freed.
// Returns false when the allocator refused.
bool MapBlocksFrom(std::size_t bytes);

}  // namespace sys
