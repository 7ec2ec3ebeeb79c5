#pragma once
#include "kit/core/String.h"
#include "kit/image/Image.h"

namespace kit {

// Makes an image on demand; MakeImage caches the results under Key().
class ImageMaker {
public:
    virtual ~ImageMaker() = default;
    // Identifies the result; makers of different classes never share a key.
    virtual String Key() const = 0;
    virtual Image Make() const = 0;
};

// The maker's image, from the cache when an equal key was made before. The cache keeps the
// most recently used results up to a pixel budget.
Image MakeImage(const ImageMaker& m);

void SetMakeImageCacheMax(int64 pixels);     // default 4 M pixels (16 MB)
int64 GetMakeImageCachePixels();
void ClearMakeImageCache();

}  // namespace kit
