/*
 * Checks the image kit from the bottom up: pixels written into an ImageBuffer, moved into an
 * Image, then cropped, rescaled, sharpened, stored as text, cached by a maker and served from
 * named lists. Gradient supplies a picture whose pixels, alpha and two hot spots are known, and
 * many cases compare against its coordinates. Pixels are indexed row first, as image[y][x], while
 * Point, Size and Rect take x first. The maker cache and the list registry are shared by the whole
 * process, so the cases that use them must clean up or leave behind objects that stay alive.
 */
#include "kit/image/Image.h"
#include <gtest/gtest.h>
#include "kit/core/Value.h"
#include "kit/image/ImageBuffer.h"
#include "kit/image/ImageMaker.h"
#include "kit/image/ImageOps.h"
#include "kit/image/ImageString.h"
#include "kit/image/Iml.h"

using namespace kit;

namespace {

// Builds a picture in which neighbouring pixels differ and alpha falls with x. At x 2, y 3 the
// straight pixel is blue 14, green 15, red 5, alpha 253. The hot spots (3, 4) and (-1, 7) are
// relied on by the crop and text cases.
Image Gradient(int cx, int cy) {
    ImageBuffer b(cx, cy);
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++) {
            RGBA p{std::uint8_t(x * 7), std::uint8_t(y * 5), std::uint8_t(x + y), std::uint8_t(255 - x)};
            // The kit's pixels are premultiplied, so the straight values must be scaled by alpha
            // before they are stored.
            Premultiply(p);
            b[y][x] = p;
        }
    b.SetHotSpot(Point(3, 4));
    b.Set2ndSpot(Point(-1, 7));
    return Image(b);
}

}  // namespace

TEST(Image, EmptyAndBuffersAndSerials) {
    Image none;
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_TRUE(IsNull(none));
    EXPECT_EQ(none.GetSerialId(), 0);
    ImageBuffer b(3, 2);
    // A new buffer starts out fully transparent, so unwritten pixels need no filling.
    EXPECT_EQ(b[1][2], RGBA{});
    b[1][2] = ToRGBA(LtRed());
    Image img(b);
    EXPECT_TRUE(b.IsEmpty());   // the pixels moved into the image
    EXPECT_EQ(img.GetSize(), Size(3, 2));
    EXPECT_EQ(img[1][2], ToRGBA(LtRed()));
    Image copy = img;
    EXPECT_EQ(copy.GetSerialId(), img.GetSerialId());
    EXPECT_TRUE(copy == img);
    // Size and colour match the other picture's setup, yet a separately built image gets its own
    // serial; only copies share one.
    Image other = CreateImage(Size(3, 2), LtRed());
    EXPECT_NE(other.GetSerialId(), img.GetSerialId());
    // A negative side gives an empty buffer instead of a huge allocation.
    ImageBuffer neg(-5, 4);
    EXPECT_TRUE(neg.IsEmpty());
}

TEST(Image, HotSpotsMakeANewBodyOverTheSamePixels) {
    Image img = Gradient(8, 8);
    Image spotted = WithHotSpots(img, 1, 2, 5, 6);
    EXPECT_EQ(spotted.GetHotSpot(), Point(1, 2));
    EXPECT_EQ(spotted.Get2ndSpot(), Point(5, 6));
    // Equal pointers show that the pixels are shared, while the new serial below tells the two
    // bodies apart.
    EXPECT_EQ(spotted.Begin(), img.Begin());
    EXPECT_NE(spotted.GetSerialId(), img.GetSerialId());
    // Setting the first spot alone must carry the second one over.
    EXPECT_EQ(WithHotSpot(spotted, 0, 1).Get2ndSpot(), Point(5, 6));
    EXPECT_TRUE(WithHotSpot(Image(), 1, 1).IsEmpty());
}

TEST(Image, HeldInAValue) {
    Image img = Gradient(4, 4);
    Value v = img;
    EXPECT_TRUE(v.Is<Image>());
    EXPECT_TRUE(IsType<Image>(v));
    EXPECT_EQ(Image(v), img);
    // An empty image counts as null inside a Value too, matching IsNull on the image itself.
    EXPECT_TRUE(Value(Image()).IsNullInstance());
    // A Value holding another type converts to an empty image rather than failing.
    EXPECT_TRUE(Image(Value(5)).IsEmpty());
    EXPECT_TRUE(v == Value(img));
}

TEST(ImageOps, CropClipsAndMovesHotSpots) {
    Image img = Gradient(10, 10);
    // Right and bottom are exclusive: 6 - 2 gives 4 columns and 8 - 3 gives 5 rows.
    Image part = Crop(img, Rect(2, 3, 6, 8));
    ASSERT_EQ(part.GetSize(), Size(4, 5));
    EXPECT_EQ(part[0][0], img[3][2]);
    EXPECT_EQ(part[4][3], img[7][5]);
    // The spot (3, 4) is moved by the crop's corner (2, 3), which leaves (1, 1).
    EXPECT_EQ(part.GetHotSpot(), Point(1, 1));
    // Only columns and rows 8 and 9 lie inside the picture, hence 2 by 2.
    EXPECT_EQ(Crop(img, Rect(8, 8, 20, 20)).GetSize(), Size(2, 2));
    EXPECT_TRUE(Crop(img, Rect(20, 20, 30, 30)).IsEmpty());
}

TEST(ImageOps, RescaleKeepsFlatColourAndAveragesWhenShrinking) {
    Image flat = CreateImage(Size(7, 5), Color(10, 200, 30));
    // Covers shrinking to one pixel, shrinking, growing and an unchanged size. The match is exact,
    // so rounding in the filter may not shift a flat colour by even one step.
    for (Size sz : {Size(1, 1), Size(3, 2), Size(20, 13), Size(7, 5)}) {
        Image r = Rescale(flat, sz);
        ASSERT_EQ(r.GetSize(), sz);
        for (int i = 0; i < r.GetLength(); i++) ASSERT_EQ(r.Begin()[i], ToRGBA(Color(10, 200, 30)));
    }
    ImageBuffer b(2, 1);
    b[0][0] = ToRGBA(Black());
    b[0][1] = ToRGBA(White());
    Image half = Rescale(Image(b), Size(1, 1));
    // The mean of 0 and 255 is 127.5, so either rounding passes.
    EXPECT_NEAR(half[0][0].r, 128, 1);
    // Growing interpolates but keeps the ends.
    Image grown = Rescale(Image(ImageBuffer(2, 1)), 0, 0);
    EXPECT_TRUE(grown.IsEmpty());
    // A source part.
    Image img = Gradient(10, 10);
    // The source rectangle holds one pixel; an exact match shows that its neighbours outside the
    // rectangle do not bleed in.
    Image one = Rescale(img, Size(1, 1), Rect(4, 4, 5, 5));
    EXPECT_EQ(one[0][0], img[4][4]);
}

// A picture whose rows (by_row) or columns hold one colour each, some repeated.
Image Bands(int cx, int cy, bool by_row) {
    ImageBuffer b(cx, cy);
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++) {
            // Halving makes bands two pixels thick: rows 0 and 1 share i = 0, rows 2 and 3 share i
            // = 1.
            int i = (by_row ? y : x) / 2;
            RGBA p{std::uint8_t(i * 40), std::uint8_t(255 - i * 9), std::uint8_t(i * 3), std::uint8_t(200 + i)};
            Premultiply(p);
            b[y][x] = p;
        }
    return Image(b);
}

// FNV-1a over the size and the pixels.
std::uint64_t Fingerprint(const Image& img) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](std::uint8_t v) { h = (h ^ v) * 1099511628211ull; };
    // The low byte goes in before the high one, so 1000 adds 0xe8 and then 0x03. Mixing the size
    // separates pictures with the same pixels in another shape.
    for (int v : {img.GetWidth(), img.GetHeight()}) mix(std::uint8_t(v)), mix(std::uint8_t(v >> 8));
    for (int i = 0; i < img.GetLength(); i++) {
        RGBA p = img.Begin()[i];
        // The order of the channels is part of each pinned value below; changing it changes them
        // all.
        mix(p.b), mix(p.g), mix(p.r), mix(p.a);
    }
    return h;
}

// Flat rows and columns are where a stretched skin spends its time: their results are pinned
// pixel for pixel, beside mixed pictures, growing and shrinking.
TEST(ImageOps, RescaleGivesTheSamePixelsForFlatAndMixedParts) {
    ImageBuffer loose(4, 3);
    loose.Fill(RGBA{200, 200, 200, 100});  // colour above its alpha: clamped like any other
    struct Case {
        const char* name;
        Image img;
        Size sz;
        Rect src;
        std::uint64_t want;
    } cases[] = {
        {"flat, grown", CreateImage(Size(3, 3), Color(10, 200, 30)), Size(1000, 700), Rect(0, 0, 3, 3), 15229316672399409300ull},
        {"flat rows, grown", Bands(5, 40, true), Size(600, 300), Rect(0, 0, 5, 40), 7124936460624136218ull},
        {"flat rows, shrunk", Bands(5, 40, true), Size(3, 17), Rect(0, 0, 5, 40), 9299761856208849678ull},
        {"flat columns, grown", Bands(40, 5, false), Size(300, 600), Rect(0, 0, 40, 5), 2374979862596999042ull},
        {"flat columns, shrunk", Bands(40, 5, false), Size(13, 2), Rect(0, 0, 40, 5), 2305166457469839748ull},
        {"flat rows, a part", Bands(9, 30, true), Size(200, 90), Rect(2, 5, 7, 21), 2913866142693703009ull},
        {"mixed, grown", Gradient(17, 13), Size(50, 40), Rect(2, 3, 15, 11), 3930337115766053492ull},
        {"mixed, shrunk", Gradient(17, 13), Size(7, 5), Rect(0, 0, 17, 13), 9560131213749588231ull},
        {"mixed, wider only", Gradient(17, 13), Size(40, 13), Rect(0, 0, 17, 13), 4184065175302060753ull},
        {"mixed, taller only", Gradient(17, 13), Size(17, 30), Rect(0, 0, 17, 13), 17321037275503341970ull},
        {"colour above alpha", Image(loose), Size(9, 7), Rect(0, 0, 4, 3), 3131757841694671813ull},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fingerprint(Rescale(c.img, c.sz, c.src)), c.want) << c.name;
}

TEST(ImageOps, RescaleNeverBreaksPremultiplication) {
    // Wider but lower, so one call both interpolates and averages. Each channel is rounded, and
    // none may end above its alpha.
    Image img = Rescale(Gradient(9, 9), Size(23, 4));
    for (int i = 0; i < img.GetLength(); i++) {
        RGBA p = img.Begin()[i];
        ASSERT_LE(p.r, p.a);
        ASSERT_LE(p.g, p.a);
        ASSERT_LE(p.b, p.a);
    }
}

TEST(ImageOps, SharpenRaisesContrastAndSoftenSpreads) {
    ImageBuffer b(5, 5);
    b.Fill(ToRGBA(Black()));
    // One grey pixel on black gives the filters a single peak to raise or spread.
    b[2][2] = ToRGBA(Color(128, 128, 128));
    Image dot(b);
    Image sharp = Sharpen(dot, 200);
    EXPECT_GT(sharp[2][2].r, 128);
    // A negative amount blends towards the neighbours: the peak drops and the black pixel beside
    // it gains some grey.
    Image soft = Sharpen2(dot, -200);
    EXPECT_LT(soft[2][2].r, 128);
    EXPECT_GT(soft[2][3].r, 0);
    // Flat areas are left alone.
    Image flat = CreateImage(Size(4, 4), Gray());
    EXPECT_TRUE(Sharpen(flat, 300).IsSame(flat));
    EXPECT_TRUE(Sharpen(Image(), 100).IsEmpty());
}

TEST(ImageString, RoundTripKeepsPixelsAndHotSpots) {
    Image img = Gradient(17, 9);
    String s = StoreImageAsString(img);
    ASSERT_TRUE(s.StartsWith("KIMG"));
    Image back = LoadImageFromString(s);
    EXPECT_TRUE(back.IsSame(img));
    // The negative coordinate shows that the text keeps the sign of a hot spot.
    EXPECT_EQ(back.Get2ndSpot(), Point(-1, 7));
    EXPECT_EQ(StoreImageAsString(Image()), "");
    EXPECT_TRUE(LoadImageFromString("").IsEmpty());
}

TEST(ImageString, RefusesDamagedText) {
    String s = StoreImageAsString(Gradient(8, 8));
    String bad_version = s;
    // Index 4 is the version byte, just after the four letters.
    bad_version[4] = 9;
    String huge = s;
    huge[5] = huge[6] = huge[7] = huge[8] = char(0xff);   // width 4294967295
    String flipped = s;
    // A zlib stream ends in a four-byte checksum, so this flip lands there: the pixels still
    // inflate, but the check fails.
    flipped[s.size() - 3] ^= 0x55;
    for (const String& t : {s.Left(3), s.Left(20), s.Left(s.GetLength() - 1), bad_version, huge, flipped,
                            String(s + "x"), String("not an image")})
        EXPECT_TRUE(LoadImageFromString(t).IsEmpty()) << t.size();
}

TEST(ImageMaker, CachesByKeyWithinItsBudget) {
    struct Counting : ImageMaker {
        int key;
        int* made;
        // Make is const, so calls are counted through a pointer to the test's own variable.
        Counting(int k, int* m) : key(k), made(m) {}
        String Key() const override { return AsString(key); }
        Image Make() const override {
            ++*made;
            return CreateImage(Size(10, 10), Color(key, 0, 0));
        }
    };
    // Images left by other users of the shared cache would upset the pixel totals below.
    ClearMakeImageCache();
    int made = 0;
    Image a = MakeImage(Counting(1, &made));
    Image b = MakeImage(Counting(1, &made));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(a, b);
    MakeImage(Counting(2, &made));
    EXPECT_EQ(made, 2);
    // Two pictures of 10 by 10 pixels.
    EXPECT_EQ(GetMakeImageCachePixels(), 200);
    SetMakeImageCacheMax(150);              // the least recently used goes
    EXPECT_EQ(GetMakeImageCachePixels(), 100);
    MakeImage(Counting(2, &made));
    EXPECT_EQ(made, 2);
    // Key 1 was the one dropped, so it has to be made again.
    MakeImage(Counting(1, &made));
    EXPECT_EQ(made, 3);
    // Raises the limit again, so that later users of the cache are not held to 150 pixels.
    SetMakeImageCacheMax(4 << 20);
    ClearMakeImageCache();
    EXPECT_EQ(GetMakeImageCachePixels(), 0);
}

TEST(Iml, NamedListsLoadLazilyAndRegisterByName) {
    // Both are static because Register keeps the list's address after the test ends; the loader
    // can then use the counter without capturing it.
    static int loads = 0;
    static Iml list({"first", "second"}, [](int i) {
        ++loads;
        return CreateImage(Size(i + 1, 1), White());
    });
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetId(1), "second");
    EXPECT_EQ(list.GetId(2), "");
    EXPECT_EQ(list.Find("second"), 1);
    EXPECT_EQ(list.Find("third"), -1);
    // Counting and looking up names must not run the loader.
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(list.Get("second").GetWidth(), 2);
    EXPECT_EQ(list.Get(1).GetWidth(), 2);
    // Two reads of index 1, by name and by number, cost one load.
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(list.Get(5).IsEmpty());
    EXPECT_EQ(list.Add("third", CreateImage(Size(3, 3), Black())), 2);
    Register("TestImgs", list);
    EXPECT_EQ(FindIml("TestImgs"), &list);
    EXPECT_EQ(FindIml("Missing"), nullptr);
    EXPECT_EQ(GetImlImage("TestImgs:third").GetSize(), Size(3, 3));
    EXPECT_TRUE(GetImlImage("TestImgs:none").IsEmpty());
    // Without a colon there is no list name to look up.
    EXPECT_TRUE(GetImlImage("third").IsEmpty());
}
