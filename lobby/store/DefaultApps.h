#pragma once
#include <vector>

#include "lobby/apps/AppItem.h"

namespace lobby {

// The fifteen games every store starts with, in their fixed order (deployment data).
const std::vector<AppItem>& DefaultApps();

}  // namespace lobby
