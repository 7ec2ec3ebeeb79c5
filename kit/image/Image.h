#pragma once
#include <memory>
#include <vector>
#include "kit/core/Geom.h"
#include "kit/core/Null.h"
#include "kit/image/RGBA.h"

namespace kit {

class ImageBuffer;
class Value;

// An immutable picture of premultiplied RGBA pixels with two hot spots. Copies share one
// body; every body has its own serial id, so caches can key on it. An empty image is Null.
class Image {
public:
    Image() = default;
    Image(Nuller) {}
    Image(ImageBuffer& b);             // takes the buffer's pixels; the buffer is left empty
    Image(ImageBuffer&& b) : Image(b) {}
    Image& operator=(ImageBuffer& b) { return *this = Image(b); }
    // Held in a kit::Value as a rich value; an image from a Value that holds none is empty.
    Image(const Value& v);
    operator Value() const;

    Size GetSize() const;
    int GetWidth() const { return GetSize().cx; }
    int GetHeight() const { return GetSize().cy; }
    int GetLength() const { return GetWidth() * GetHeight(); }
    Point GetHotSpot() const;
    Point Get2ndSpot() const;
    // Unique per body and never reused in this process; 0 for the empty image.
    int64 GetSerialId() const;

    bool IsEmpty() const { return GetLength() == 0; }
    bool IsNullInstance() const { return IsEmpty(); }
    explicit operator bool() const { return !IsEmpty(); }

    const RGBA* Begin() const;
    const RGBA* operator~() const { return Begin(); }
    const RGBA* operator[](int y) const { return Begin() + y * GetWidth(); }
    RGBA GetPixel(int x, int y) const { return (*this)[y][x]; }

    // Same body (not the same pixels).
    bool operator==(const Image& b) const { return body == b.body; }
    // Same size, hot spots and pixels.
    bool IsSame(const Image& b) const;

    // Cursor images of the platform: a cursor kind the host maps to its system cursors.
    enum CursorKind { NoCursor, Arrow_, Hand_, IBeam_, Wait_, SizeHorz_, SizeVert_, SizeTopLeft_,
                      SizeTopRight_, SizeBottomLeft_, SizeBottomRight_, SizeAll_ };
    int GetCursorKind() const;
    static Image Arrow();
    static Image Hand();
    static Image IBeam();
    static Image Wait();
    static Image SizeAll();
    static Image SizeHorz();          // west-east
    static Image SizeVert();          // north-south
    static Image SizeTopLeft();       // north-west / south-east
    static Image SizeTopRight();      // north-east / south-west
    static Image SizeBottomLeft() { return SizeTopRight(); }
    static Image SizeBottomRight() { return SizeTopLeft(); }

    struct Body;

private:
    friend class ImageBuffer;
    friend Image WithHotSpots(const Image&, int, int, int, int);
    friend Image MakeCursorImage(int kind);
    explicit Image(std::shared_ptr<const Body> b) : body(std::move(b)) {}
    std::shared_ptr<const Body> body;
};

struct Image::Body {
    Size size;
    Point hotspot, spot2;
    int64 serial = 0;
    int cursor = NoCursor;
    std::shared_ptr<const std::vector<RGBA>> pixels;
};

// A new serial id for a freshly made body.
int64 NewImageSerialId();

}  // namespace kit
