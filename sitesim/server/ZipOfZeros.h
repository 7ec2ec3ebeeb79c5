// A zip archive whose entries hold nothing but zeros, deflated: a small answer that unfolds to
// as much as a test asks for.
#pragma once

#include <cstddef>
#include <string>

namespace sitesim {

// `entries` entries of `entryBytes` zero bytes each, named `name`, then `name.1`, `name.2`...
// Empty when the sizes pass what a plain zip records (4 GiB per entry, 65,535 entries).
std::string ZipOfZeros(size_t entries, size_t entryBytes, const std::string& name);

}  // namespace sitesim
