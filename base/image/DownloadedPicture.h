#pragma once
#include <string_view>
#include "kit/core/Geom.h"
#include "kit/core/Null.h"
#include "kit/image/Image.h"

namespace qvbase {

// What one picture from the network may cost: the pixels a decoder may allocate for it (a 4K
// screen's worth), and the side it is kept at, at most (the lobby shows downloaded pictures at
// 120 x 40 and smaller).
inline constexpr kit::int64 kDownloadedPicturePixels = kit::int64(8) << 20;
inline constexpr int kKeptPictureSide = 256;

// Decodes a downloaded picture within the pixel budget (an icon file at the default icon size)
// and scales one with a side over kKeptPictureSide down to fit, its proportions kept. Empty when
// the bytes are no picture or the picture is beyond the budget. Safe on any thread.
kit::Image DecodeDownloadedPicture(std::string_view bytes, bool icon);

// The size a picture of `size` is kept at.
kit::Size KeptPictureSize(kit::Size size);

}  // namespace qvbase
