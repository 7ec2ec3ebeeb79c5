#pragma once
#include <string_view>
#include "kit/core/String.h"
#include "kit/image/Image.h"

namespace kit {

// The kit's own compact image text, kept in the stores: "KIMG", a version byte, size and
// both hot spots, then the premultiplied pixels compressed with zlib. An empty image is an
// empty text.
String StoreImageAsString(const Image& img);
// Empty for an empty text and for any text that is not a whole, valid image of the format.
Image LoadImageFromString(std::string_view data);

}  // namespace kit
