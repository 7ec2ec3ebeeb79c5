#pragma once
// What of a PNG file reaches the decoder: its header's size, and the chunks that make the picture.
#include <cstdint>
#include <string>
#include <string_view>

namespace kit {

// The width and height IHDR declares (it is always the first chunk); false when the file does
// not start with the signature and a whole IHDR.
bool ReadPngSize(std::string_view data, std::int64_t& cx, std::int64_t& cy);

// The file with only the chunks a picture is made of (IHDR, PLTE, tRNS, gAMA, cHRM, sRGB, sBIT,
// bKGD, IDAT, IEND), in file order, up to IEND. Texts, profiles and every other chunk are left
// out: libpng would inflate them, at a cost no size cap bounds. Empty when a chunk before IEND
// runs past the end of the data: libpng would allocate its declared length before noticing.
std::string PngPictureChunks(std::string_view data);

}  // namespace kit
