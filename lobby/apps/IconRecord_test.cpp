#include "lobby/apps/IconRecord.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "kit/image/ImageBuffer.h"

namespace lobby {
namespace {

kit::Image Picture(int cx, int cy, bool alpha) {
    kit::ImageBuffer b(cx, cy);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            kit::RGBA& p = b[y][x];
            p = kit::RGBA{std::uint8_t(x * 13), std::uint8_t(y * 7), std::uint8_t(x + y), 255};
            if (alpha) p.a = std::uint8_t(x == 0 ? 0 : 40 + 11 * ((x + y) % 20));
        }
    b.Premultiply();
    b.SetHotSpot(kit::Point(3, 4));
    b.Set2ndSpot(kit::Point(5, 6));
    return kit::Image(b);
}

std::string Zlib(const std::string& raw) {
    uLongf size = compressBound(uLong(raw.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()));
    out.resize(size);
    return out;
}

std::string Header(int type, int cx, int cy) {
    std::string h{char(type), char(cx & 255), char(cx >> 8), char(cy & 255), char(cy >> 8)};
    return h + std::string(8, '\0');
}

TEST(IconRecord, RoundTrip) {
    struct Case {
        const char* what;
        kit::Image image;
        int type;
    } cases[] = {
        {"opaque 16x16", Picture(16, 16, false), 3},
        {"alpha 16x16", Picture(16, 16, true), 4},
        {"1x1", Picture(1, 1, false), 3},
        {"75x75 with alpha", Picture(75, 75, true), 4},
    };
    for (const Case& c : cases) {
        std::string bytes = StoreIconImage(c.image);
        ASSERT_GE(bytes.size(), 13u) << c.what;
        EXPECT_EQ(bytes[0], char(c.type)) << c.what;
        kit::Image back = LoadIconImage(bytes);
        EXPECT_TRUE(back.IsSame(c.image)) << c.what;
    }
    EXPECT_EQ(StoreIconImage(kit::Image()), "");
    EXPECT_TRUE(LoadIconImage("").IsEmpty());
}

// Records written by hand from the byte layout, straight alpha in the file.
TEST(IconRecord, ReadsTheLayout) {
    std::string opaque = Header(3, 2, 1) + Zlib(std::string("\xFF\x00\x00\x00\x00\xFF", 6));
    opaque[5] = 1;  // hot spot x
    kit::Image a = LoadIconImage(opaque);
    ASSERT_EQ(a.GetSize(), kit::Size(2, 1));
    EXPECT_EQ(a.GetPixel(0, 0), (kit::RGBA{0, 0, 255, 255}));
    EXPECT_EQ(a.GetPixel(1, 0), (kit::RGBA{255, 0, 0, 255}));
    EXPECT_EQ(a.GetHotSpot(), kit::Point(1, 0));

    kit::Image b = LoadIconImage(Header(4, 1, 1) + Zlib(std::string("\xFF\x80\x00\x80", 4)));
    ASSERT_EQ(b.GetSize(), kit::Size(1, 1));
    EXPECT_EQ(b.GetPixel(0, 0), (kit::RGBA{0, 64, 128, 128}));  // premultiplied in memory
}

TEST(IconRecord, RefusesDamagedRecords) {
    const std::string pixels = Zlib(std::string(16 * 16 * 3, 'x'));
    const std::string good = Header(3, 16, 16) + pixels;
    ASSERT_FALSE(LoadIconImage(good).IsEmpty());
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"header only", Header(3, 16, 16)},
        {"short header", good.substr(0, 12)},
        {"truncated stream", good.substr(0, good.size() - 5)},
        {"bytes after the stream", good + "zz"},
        {"not zlib", Header(3, 16, 16) + std::string(40, 'x')},
        {"fewer pixels than the sides", Header(3, 16, 17) + pixels},
        {"more pixels than the sides", Header(3, 16, 15) + pixels},
        {"alpha type over opaque pixels", Header(4, 16, 16) + pixels},
        {"type 7", Header(7, 16, 16) + pixels},
        {"type 0", Header(0, 16, 16) + pixels},
        {"zero width", Header(3, 0, 16) + pixels},
        {"huge sides", Header(4, 65535, 65535) + Zlib(std::string(1 << 16, '\0'))},
        {"side above the cap", Header(3, kMaxIconSide + 1, 1) + Zlib(std::string(size_t(kMaxIconSide + 1) * 3, 'x'))},
    };
    for (const auto& c : cases) EXPECT_TRUE(LoadIconImage(c.bytes).IsEmpty()) << c.what;
}

}  // namespace
}  // namespace lobby
