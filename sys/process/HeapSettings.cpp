#include "sys/process/HeapSettings.h"

#include <malloc.h>

#include <climits>

namespace sys {

bool LimitHeapArenas(int count) { return count > 0 && mallopt(M_ARENA_MAX, count) == 1; }

bool MapBlocksFrom(std::size_t bytes) {
    return bytes > 0 && bytes <= std::size_t(INT_MAX) && mallopt(M_MMAP_THRESHOLD, int(bytes)) == 1;
}

}  // namespace sys
