#pragma once
#include <string>

#include "kit/image/Image.h"

namespace lobby {

// One icon of the in-memory icon cache.
struct IconCacheEntry {
    std::string url;
    kit::Image image;
};

}  // namespace lobby
