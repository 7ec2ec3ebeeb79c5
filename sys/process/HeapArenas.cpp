#include "sys/process/HeapArenas.h"

#include <malloc.h>

namespace sys {

bool LimitHeapArenas(int count) { return count > 0 && mallopt(M_ARENA_MAX, count) == 1; }

}  // namespace sys
