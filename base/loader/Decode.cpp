/*
 * Turns the raw bytes of a picture file into an image.
 */
#include "base/loader/ValueText.h"
#include "kit/image/Raster.h"

namespace qvbase {

kit::Image DecodePicture(const std::string& bytes) { return kit::StreamRaster::LoadStringAny(bytes); }

}  // namespace qvbase
