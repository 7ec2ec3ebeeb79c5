/*
 * Turns writable buffers into shared immutable bodies and answers queries about them. A null body
 * stands for the empty image, so the getters test for it and fall back to a zero value. Bodies
 * made here take a fresh serial id, which tells them apart even when their pixels match.
 */
#include "kit/image/Image.h"
#include <atomic>
#include <cstring>
#include "kit/core/Value.h"
#include "kit/image/ImageBuffer.h"

namespace kit {

// Relaxed order is enough because callers need only distinct numbers; counting from 1 leaves 0 for
// the empty image.
int64 NewImageSerialId() {
    static std::atomic<int64> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

Image::Image(ImageBuffer& b) {
    if (b.IsEmpty()) {
        b.Clear();
        return;
    }
    auto bd = std::make_shared<Body>();
    bd->size = b.size;
    bd->hotspot = b.hotspot;
    bd->spot2 = b.spot2;
    bd->serial = NewImageSerialId();
    // Moves the vector, so no pixels are copied; the resets below leave the buffer consistently
    // empty.
    bd->pixels = std::make_shared<const std::vector<RGBA>>(std::move(b.pixels));
    b.size = Size();
    b.hotspot = b.spot2 = Point();
    b.pixels.clear();
    body = std::move(bd);
}

Image::Image(const Value& v) : Image(v.To<Image>()) {}
Image::operator Value() const { return Value::Make(*this); }

Size Image::GetSize() const { return body ? body->size : Size(); }
Point Image::GetHotSpot() const { return body ? body->hotspot : Point(); }
Point Image::Get2ndSpot() const { return body ? body->spot2 : Point(); }
int64 Image::GetSerialId() const { return body ? body->serial : 0; }
int Image::GetCursorKind() const { return body ? body->cursor : NoCursor; }

const RGBA* Image::Begin() const {
    static const RGBA none{};
    return body ? body->pixels->data() : &none;
}

bool Image::IsSame(const Image& b) const {
    if (body == b.body) return true;
    if (GetSize() != b.GetSize() || GetHotSpot() != b.GetHotSpot() || Get2ndSpot() != b.Get2ndSpot())
        return false;
    return IsEmpty() || std::memcmp(Begin(), b.Begin(), size_t(GetLength()) * sizeof(RGBA)) == 0;
}

// The single pixel keeps the image from counting as empty.
Image MakeCursorImage(int kind) {
    auto bd = std::make_shared<Image::Body>();
    bd->size = Size(1, 1);
    bd->serial = NewImageSerialId();
    bd->cursor = kind;
    bd->pixels = std::make_shared<const std::vector<RGBA>>(1);
    return Image(std::shared_ptr<const Image::Body>(std::move(bd)));
}

// The local static keeps one body per cursor, so repeated Arrow() calls compare equal and share a
// serial id.
#define KIT_CURSOR(name)                                 \
    Image Image::name() {                                \
        static const Image img = MakeCursorImage(name##_); \
        return img;                                      \
    }
KIT_CURSOR(Arrow)
KIT_CURSOR(Hand)
KIT_CURSOR(IBeam)
KIT_CURSOR(Wait)
KIT_CURSOR(SizeAll)
KIT_CURSOR(SizeHorz)
KIT_CURSOR(SizeVert)
KIT_CURSOR(SizeTopLeft)
KIT_CURSOR(SizeTopRight)
#undef KIT_CURSOR

}  // namespace kit
