#pragma once
#include <string_view>
#include "kit/image/Image.h"
#include "kit/image/Raster.h"

namespace qvbase {

// The icon side the desktop uses when no size is asked for.
inline constexpr int kDefaultIconSide = 32;

// Decodes an icon file at the default icon size: the entry nearest to it (the deepest of
// equal ones), scaled when it has another size. Empty when the bytes are no icon, or when the
// entry is beyond maxPixels.
kit::Image DecodeIconOfDefaultSize(std::string_view data, kit::int64 maxPixels = kit::kMaxImagePixels);

}  // namespace qvbase
