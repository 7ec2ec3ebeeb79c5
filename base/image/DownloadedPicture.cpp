#include "base/image/DownloadedPicture.h"
#include <algorithm>
#include "base/image/IconImage.h"
#include "kit/image/ImageOps.h"
#include "kit/image/Raster.h"

namespace qvbase {

kit::Size KeptPictureSize(kit::Size size) {
    const int longer = std::max(size.cx, size.cy);
    if (longer <= kKeptPictureSide) return size;
    auto scaled = [&](int side) { return std::max(1, int((kit::int64(side) * kKeptPictureSide + longer / 2) / longer)); };
    return kit::Size(scaled(size.cx), scaled(size.cy));
}

kit::Image DecodeDownloadedPicture(std::string_view bytes, bool icon) {
    kit::Image image = icon ? DecodeIconOfDefaultSize(bytes, kDownloadedPicturePixels)
                            : kit::StreamRaster::LoadStringAny(bytes, kDownloadedPicturePixels);
    const kit::Size kept = KeptPictureSize(image.GetSize());
    return kept == image.GetSize() ? image : kit::Rescale(image, kept);
}

}  // namespace qvbase
