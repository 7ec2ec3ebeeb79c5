#pragma once
// How many heaps the allocator keeps for the process's threads.

namespace sys {

// Caps the number of heaps (arenas) the allocator makes for threads that allocate at once;
// without a cap each such thread gets its own, and memory freed in one is not reused by the
// others. Call before the second thread starts. Returns false when the allocator refused.
bool LimitHeapArenas(int count);

}  // namespace sys
