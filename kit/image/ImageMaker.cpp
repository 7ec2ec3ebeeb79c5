/*
 * Serves images by key from one process-wide cache and runs the maker only on a miss. A list keeps
 * entries in order of use, a map points into it, and a running pixel total decides when the oldest
 * are dropped. One mutex guards all three.
 */
#include "kit/image/ImageMaker.h"
#include <list>
#include <mutex>
#include <typeinfo>
#include <unordered_map>

namespace kit {
namespace {

class MakeCache {
public:
    Image Get(const ImageMaker& m) {
        String key = String(typeid(m).name()) + '\0' + m.Key();
        {
            std::lock_guard lock(mutex);
            auto it = index.find(key);
            if (it != index.end()) {
                // Splicing relinks the node in place, so the iterator held in the index stays
                // valid.
                lru.splice(lru.begin(), lru, it->second);
                return it->second->img;
            }
        }
        Image img = m.Make();   // outside the lock: makers may call MakeImage themselves
        std::lock_guard lock(mutex);
        // Another thread may have stored this key meanwhile; a second entry would be counted twice
        // and orphan the first.
        if (index.count(key)) return img;
        lru.push_front({key, img});
        index[key] = lru.begin();
        pixels += img.GetLength();
        Shrink();
        return img;
    }

    void SetMax(int64 p) {
        std::lock_guard lock(mutex);
        max_pixels = p;
        Shrink();
    }

    int64 Pixels() {
        std::lock_guard lock(mutex);
        return pixels;
    }

    void Clear() {
        std::lock_guard lock(mutex);
        lru.clear();
        index.clear();
        pixels = 0;
    }

private:
    static constexpr int64 kDefaultMax = 4 << 20;
    struct Entry {
        String key;
        Image img;
    };
    // An image larger than the whole budget evicts everything, itself included, yet Get still
    // returns it.
    void Shrink() {
        while (!lru.empty() && pixels > max_pixels) {
            pixels -= lru.back().img.GetLength();
            index.erase(lru.back().key);
            lru.pop_back();
        }
    }
    std::mutex mutex;
    std::list<Entry> lru;
    std::unordered_map<String, std::list<Entry>::iterator> index;
    int64 pixels = 0;
    int64 max_pixels = kDefaultMax;
};

MakeCache& Cache() {
    static MakeCache cache;
    return cache;
}

}  // namespace

Image MakeImage(const ImageMaker& m) { return Cache().Get(m); }
void SetMakeImageCacheMax(int64 pixels) { Cache().SetMax(pixels); }
int64 GetMakeImageCachePixels() { return Cache().Pixels(); }
void ClearMakeImageCache() { Cache().Clear(); }

}  // namespace kit
