#pragma once
// One PNG showing every picture at its own size (large ones scaled down) with its name.
#include <string>
#include <vector>
#include "Catalog.h"

namespace art {

bool WriteContactSheet(const std::vector<Picture>& pictures, const std::string& path);

}  // namespace art
