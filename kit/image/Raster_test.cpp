/*
 * Feeds hand-made and encoded pictures to the decoders and checks pixels, limits and refusals. The
 * builders in the unnamed namespace assemble each format byte by byte, so a case can break one
 * field and leave the rest valid. Most cases go through StreamRaster, which picks the decoder from
 * the first bytes; some call one decoder directly. An empty image is the sign of refusal
 * throughout, so cases check the size before they index pixels. Several cases cut or alter files
 * in exactly sized heap blocks, where a sanitizer can catch a stray read.
 */
#include "kit/image/Raster.h"
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <zlib.h>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>
#include "kit/image/ImageBuffer.h"
#include "kit/image/ImageOps.h"
#include "kit/image/PNGEncoder.h"
#include "kit/image/PngChunks.h"
#include "tests/support/HostilePictures.h"

using namespace kit;

namespace {

// Little-endian byte builder for hand-made files.
struct Bytes {
    std::string s;
    // Keeps the low eight bits and returns the builder, so fields can be chained in file order.
    Bytes& u8(int v) { s.push_back(char(v)); return *this; }
    Bytes& u16(int v) { return u8(v & 0xff).u8((v >> 8) & 0xff); }
    Bytes& u32(std::uint32_t v) { return u16(int(v & 0xffff)).u16(int(v >> 16)); }
    Bytes& raw(std::string_view d) { s.append(d); return *this; }
};

// Four pixels: red, green / blue, half-transparent white (straight alpha 128).
Image Quad() {
    ImageBuffer b(2, 2);
    b[0][0] = ToRGBA(LtRed());
    b[0][1] = ToRGBA(LtGreen());
    b[1][0] = ToRGBA(LtBlue());
    // Premultiplied, this is 128 in all four channels: (255 × 128 + 127) / 255 = 128.
    b[1][1] = ToRGBA(White(), 128);
    return Image(b);
}

// Writes the 40-byte bitmap header and appends the rest as given. A negative height is stored as
// its two's complement and means rows from the top down.
std::string Dib(int w, int h, int bpp, std::uint32_t compression, const std::string& palette_and_bits,
                std::uint32_t colors = 0) {
    Bytes b;
    b.u32(40).u32(std::uint32_t(w)).u32(std::uint32_t(h)).u16(1).u16(bpp).u32(compression).u32(0).u32(0).u32(0)
        .u32(colors).u32(0);
    return b.s + palette_and_bits;
}

// Puts the 14-byte file header in front. The pixel offset counts from the start of the file, so it
// is 14 + 40 = 54 when no palette or masks follow the header.
std::string Bmp(const std::string& dib, std::uint32_t bits_at) {
    Bytes b;
    b.raw("BM").u32(std::uint32_t(14 + dib.size())).u32(0).u32(bits_at);
    return b.s + dib;
}

// 2×2, 24 bits, bottom-up: rows of 6 bytes padded to 8.
std::string Bmp24() {
    Bytes px;
    // Each pixel is stored as blue, green, red.
    px.u8(255).u8(0).u8(0).u8(255).u8(255).u8(255).u16(0);   // bottom row: blue, white
    px.u8(0).u8(0).u8(255).u8(0).u8(255).u8(0).u16(0);       // top row: red, green
    return Bmp(Dib(2, 2, 24, 0, px.s), 54);
}

// 2×2 top-down, 8 bits with a two-entry palette.
std::string Bmp8() {
    Bytes pal;
    pal.u32(0x00ff0000).u32(0x0000ff00);   // 0x00RRGGBB: red, green
    Bytes px;
    // One index byte per pixel and two bytes of padding: red, green above green, red.
    px.u8(0).u8(1).u16(0).u8(1).u8(0).u16(0);
    // Two palette entries of four bytes push the pixels from 54 to 62.
    return Bmp(Dib(2, -2, 8, 0, pal.s + px.s, 2), 54 + 8);
}

// 2×1 with 32 bits and bit-field masks including alpha.
std::string Bmp32Alpha() {
    Bytes masks;
    masks.u32(0x00ff0000).u32(0x0000ff00).u32(0x000000ff).u32(0xff000000);
    Bytes px;
    // Straight alpha: white at 0x80, then opaque black. The first must come out premultiplied.
    px.u32(0x80ffffff).u32(0xff000000);
    // The four masks sit between header and pixels and take 16 bytes, hence the offset of 70
    // passed below.
    std::string dib = Dib(2, 1, 32, 6, masks.s + px.s);
    return Bmp(dib, 54 + 16);
}

// 1-bit 10×1, palette black/white, pattern 1010101010.
std::string Bmp1() {
    Bytes pal;
    pal.u32(0).u32(0x00ffffff);
    Bytes px;
    // Ten pixels need two bytes, highest bit first: 0xaa gives eight, the top bits of 0x80 the
    // last two. Two bytes of padding fill the row to four.
    px.u8(0xaa).u8(0x80).u16(0);
    return Bmp(Dib(10, 1, 1, 0, pal.s + px.s, 2), 54 + 8);
}

// A 32-bit icon entry with alpha (2×2), plus its AND mask.
std::string IconDib32() {
    Bytes px;
    px.u32(0xff0000ff).u32(0x00000000);   // bottom row: blue opaque, transparent
    px.u32(0xffff0000).u32(0xff00ff00);   // top row: red, green
    Bytes mask;
    mask.u32(0).u32(0);
    // An icon's height counts colour rows and mask rows together, so a picture of 2 rows states 4.
    return Dib(2, 4, 32, 0, px.s + mask.s);
}

// A 4-bit icon without alpha: the AND mask makes the right column transparent.
std::string IconDib4() {
    Bytes pal;
    for (std::uint32_t c : {0x00ff0000u, 0x0000ff00u}) pal.u32(c);
    Bytes px;
    // The high half of a byte is the left pixel, and the bottom row comes first: 0x01 is red,
    // green below, and 0x10 is green, red on top.
    px.u8(0x01).u8(0).u16(0).u8(0x10).u8(0).u16(0);
    Bytes mask;
    mask.u32(0x40).u32(0x40);   // 0x40: the second pixel of each row
    return Dib(2, 4, 4, 0, pal.s + px.s + mask.s, 2);
}

// Lays out a 6-byte header, a 16-byte entry per picture, then the pictures themselves. For a
// cursor the two fields that hold planes and bit depth in an icon hold the hot spot.
std::string Ico(int type, std::vector<std::pair<std::string, int>> entries, Point hotspot = Point()) {
    Bytes b;
    b.u16(0).u16(type).u16(int(entries.size()));
    // The first picture starts after all the entries: at 22 for one, at 38 for two.
    std::uint32_t at = 6 + 16 * std::uint32_t(entries.size());
    std::string data;
    for (auto& [e, size] : entries) {
        b.u8(size).u8(size).u8(0).u8(0).u16(type == 2 ? hotspot.x : 1).u16(type == 2 ? hotspot.y : 32)
            .u32(std::uint32_t(e.size())).u32(at + std::uint32_t(data.size()));
        data += e;
    }
    return b.s + data;
}

// GIF of w×h with a 4-colour table; codes stay 3 bits by clearing after every two. The
// logical screen is the frame's size unless given.
std::string Gif(int w, int h, const std::vector<int>& indices, int transparent = -1, bool truncate_data = false,
                Size screen = Size()) {
    Bytes b;
    if (screen == Size()) screen = Size(w, h);
    // In 0x81 the top bit announces a global colour table and the low bits give its size, 2 << 1 =
    // 4 colours.
    b.raw("GIF89a").u16(screen.cx).u16(screen.cy).u8(0x81).u8(0).u8(0);
    for (Color c : {LtRed(), LtGreen(), LtBlue(), White()}) b.u8(c.GetR()).u8(c.GetG()).u8(c.GetB());
    // This control block must precede the frame it applies to; its flag 1 makes the given index
    // transparent.
    if (transparent >= 0) b.u8(0x21).u8(0xf9).u8(4).u8(1).u16(0).u8(transparent).u8(0);
    b.u8(0x2c).u16(0).u16(0).u16(w).u16(h).u8(0).u8(2);
    std::vector<int> codes;
    for (size_t i = 0; i < indices.size(); i++) {
        // Code 4 clears the table and 5 ends the stream. Clearing before every second index stops
        // the table from reaching the size at which codes would grow to four bits.
        if (i % 2 == 0) codes.push_back(4);
        codes.push_back(indices[i]);
    }
    codes.push_back(5);
    std::string packed;
    std::uint32_t acc = 0;
    int bits = 0;
    for (int c : codes) {
        // Codes fill bytes from the low bit up. Codes 4, 0, 1 give 4 + 0 + 64 = 0x44 as the first
        // byte, with one bit left over.
        acc |= std::uint32_t(c) << bits;
        bits += 3;
        while (bits >= 8) { packed.push_back(char(acc & 0xff)); acc >>= 8; bits -= 8; }
    }
    if (bits) packed.push_back(char(acc));
    // The block length below is taken after the cut, so the file stays well formed and only the
    // codes run out early.
    if (truncate_data) packed.resize(packed.size() / 2);
    // One data block carries everything, so the packed codes may not exceed 255 bytes.
    b.u8(int(packed.size())).raw(packed).u8(0).u8(0x3b);
    return b.s;
}

// A compressing GIF encoder (codes grow to 12 bits, the table is cleared when full), 256
// colours of grey, optionally interlaced, for checking the decoder against real LZW streams.
std::string GifLzw(int w, int h, const std::vector<int>& indices, bool interlaced) {
    Bytes b;
    b.raw("GIF89a").u16(w).u16(h).u8(0x87).u8(0).u8(0);
    // Entry i has red and green i and blue 255 - i, so a pixel reveals which index it came from:
    // 10 becomes (10, 10, 245).
    for (int i = 0; i < 256; i++) b.u8(i).u8(i).u8(255 - i);
    b.u8(0x2c).u16(0).u16(0).u16(w).u16(h).u8(interlaced ? 0x40 : 0).u8(8);
    std::vector<int> order;
    if (interlaced) {
        // Rows are sent in four passes. With ten rows the order is 0, 8, then 4, then 2, 6, then
        // 1, 3, 5, 7, 9.
        const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; pass++)
            for (int y = start[pass]; y < h; y += step[pass])
                for (int x = 0; x < w; x++) order.push_back(indices[size_t(y * w + x)]);
    } else {
        order = indices;
    }
    const int clear = 256, eoi = 257;
    std::string packed;
    std::uint32_t acc = 0;
    // Eight-bit pixels start with nine-bit codes; 256 and 257 are taken, so 258 is the first free
    // entry.
    int acc_bits = 0, bits = 9, next = 258;
    auto emit = [&](int code) {
        // Uses the width in force at the moment of the call, so each change of width must stay
        // after the emit it follows.
        acc |= std::uint32_t(code) << acc_bits;
        acc_bits += bits;
        while (acc_bits >= 8) { packed.push_back(char(acc & 0xff)); acc >>= 8; acc_bits -= 8; }
    };
    std::map<std::pair<int, int>, int> table;
    emit(clear);
    // Reads the first pixel unconditionally, so the picture must have at least one.
    int prefix = order[0];
    for (size_t i = 1; i < order.size(); i++) {
        int k = order[i];
        auto it = table.find({prefix, k});
        if (it != table.end()) { prefix = it->second; continue; }
        emit(prefix);
        // Tested before the new entry is added, because a decoder's table lags one entry behind.
        // When 512 is the next free code here, the decoder has just filled 511 and reads ten bits
        // next.
        if (next >= (1 << bits) && bits < 12) bits++;
        if (next >= 4095) {
            // The clear code still goes out at the current width; only afterwards do the codes
            // drop back to nine bits.
            emit(clear);
            table.clear();
            next = 258;
            bits = 9;
        } else {
            table[{prefix, k}] = next++;
        }
        prefix = k;
    }
    emit(prefix);
    // The decoder adds one more entry after the last prefix, so the end code may already need the
    // wider size.
    if (next >= (1 << bits) && bits < 12) bits++;
    emit(eoi);
    if (acc_bits) packed.push_back(char(acc));
    // GIF data is cut into blocks of at most 255 bytes, each led by its length; a zero length
    // closes them.
    for (size_t at = 0; at < packed.size(); at += 255) {
        std::string block = packed.substr(at, 255);
        b.u8(int(block.size())).raw(block);
    }
    b.u8(0).u8(0x3b);
    return b.s;
}

enum class JpegKind { Colour, Gray, Progressive };

// Encodes the stored channels as they are and drops alpha, so callers pass opaque pictures. Gray
// takes the green channel alone.
std::string EncodeJpeg(const Image& img, int quality = 95, JpegKind kind = JpegKind::Colour) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = JDIMENSION(img.GetWidth());
    c.image_height = JDIMENSION(img.GetHeight());
    bool gray = kind == JpegKind::Gray;
    c.input_components = gray ? 1 : 3;
    c.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; quality and progression
    // then adjust the defaults.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    if (kind == JpegKind::Progressive) jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> row(size_t(img.GetWidth()) * 3);
    for (int y = 0; y < img.GetHeight(); y++) {
        for (int x = 0; x < img.GetWidth(); x++) {
            RGBA p = img[y][x];
            if (gray) {
                row[size_t(x)] = p.g;
                continue;
            }
            row[size_t(x) * 3] = p.r;
            row[size_t(x) * 3 + 1] = p.g;
            row[size_t(x) * 3 + 2] = p.b;
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    // Copied before the free below: jpeg_mem_dest allocated the buffer and left its release to the
    // caller.
    std::string s(reinterpret_cast<char*>(out), size);
    free(out);
    return s;
}

// A PNG whose header claims the given size (valid CRC, no pixel data to speak of).
std::string PngHeaderOnly(std::uint32_t w, std::uint32_t h) {
    auto be32 = [](std::string& s, std::uint32_t v) {
        for (int i = 3; i >= 0; i--) s.push_back(char((v >> (8 * i)) & 0xff));
    };
    std::string ihdr = "IHDR";
    be32(ihdr, w);
    be32(ihdr, h);
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    std::string s = "\x89PNG\r\n\x1a\n";
    be32(s, 13);
    s += ihdr;
    // The checksum covers type and body but not the length in front.
    be32(s, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(ihdr.data()), uInt(ihdr.size()))));
    return s;
}

// One PNG chunk: length, type, body, CRC.
std::string PngChunk(const std::string& type, const std::string& body) {
    std::string c;
    for (int i = 3; i >= 0; i--) c.push_back(char((body.size() >> (8 * i)) & 0xff));
    std::string typed = type + body;
    std::uint32_t crc = std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size())));
    c += typed;
    for (int i = 3; i >= 0; i--) c.push_back(char((crc >> (8 * i)) & 0xff));
    return c;
}

// A 1×1 PNG of 16 bits per channel, RGB, with the given extra chunks before its pixels.
std::string Png16(std::uint16_t r, std::uint16_t g, std::uint16_t b, const std::string& extra = "") {
    // Each PNG row begins with a filter byte; zero means the samples are stored unfiltered.
    std::string row{'\0'};
    for (std::uint16_t v : {r, g, b}) row += {char(v >> 8), char(v & 0xff)};
    // Allocates the worst case first; compress then reports the real size, to which the string is
    // cut.
    std::string packed(compressBound(uLong(row.size())), '\0');
    uLongf size = packed.size();
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(row.data()), row.size());
    packed.resize(size);
    // Width 1, height 1, depth 16, colour type 2. The explicit length keeps the zero bytes that
    // would end a plain literal.
    const std::string ihdr("\0\0\0\x01\0\0\0\x01\x10\x02\0\0\0", 13);
    return "\x89PNG\r\n\x1a\n" + PngChunk("IHDR", ihdr) + extra + PngChunk("IDAT", packed) + PngChunk("IEND", "");
}

std::string PatchJpegSize(std::string jpg, int w, int h) {
    // Finds the baseline frame header. After the marker come two length bytes and one for
    // precision, so the height starts at 5 and the width at 7, both high byte first.
    size_t at = jpg.find("\xff\xc0");
    if (at == std::string::npos) return "";
    jpg[at + 5] = char(h >> 8);
    jpg[at + 6] = char(h & 0xff);
    jpg[at + 7] = char(w >> 8);
    jpg[at + 8] = char(w & 0xff);
    return jpg;
}

// Opaque, so premultiplying would change nothing and JPEG loses no alpha. Blue follows x and green
// follows y, without wrapping up to 32 pixels a side.
Image Gradient(int cx, int cy) {
    ImageBuffer b(cx, cy);
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++) b[y][x] = RGBA{std::uint8_t(x * 8), std::uint8_t(y * 8), 128, 255};
    return Image(b);
}

bool Near(RGBA a, RGBA b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

}  // namespace

TEST(Raster, ValidFilesDecodeToTheirPixels) {
    Image quad = Quad();
    std::string png = PNGEncoder().SaveString(quad);
    struct Case {
        const char* name;
        std::string data;
        Size size;
        std::vector<std::pair<Point, RGBA>> probes;
    };
    RGBA red = ToRGBA(LtRed()), green = ToRGBA(LtGreen()), blue = ToRGBA(LtBlue()), white = ToRGBA(White());
    // The rows cover both row orders, palettes, masks and transparency. The icon with a PNG inside
    // also holds a 2 by 2 entry, so its 3 by 3 result shows that the larger one is chosen.
    std::vector<Case> cases = {
        {"png", png, Size(2, 2), {{Point(0, 0), red}, {Point(1, 0), green}, {Point(0, 1), blue}, {Point(1, 1), ToRGBA(White(), 128)}}},
        {"bmp24", Bmp24(), Size(2, 2), {{Point(0, 0), red}, {Point(1, 0), green}, {Point(0, 1), blue}, {Point(1, 1), white}}},
        {"bmp8 top-down", Bmp8(), Size(2, 2), {{Point(0, 0), red}, {Point(1, 0), green}, {Point(0, 1), green}, {Point(1, 1), red}}},
        {"bmp32 alpha", Bmp32Alpha(), Size(2, 1), {{Point(0, 0), ToRGBA(White(), 128)}, {Point(1, 0), ToRGBA(Black())}}},
        {"bmp1", Bmp1(), Size(10, 1), {{Point(0, 0), white}, {Point(1, 0), ToRGBA(Black())}, {Point(8, 0), white}, {Point(9, 0), ToRGBA(Black())}}},
        {"ico32", Ico(1, {{IconDib32(), 2}}), Size(2, 2), {{Point(0, 0), red}, {Point(1, 0), green}, {Point(0, 1), blue}, {Point(1, 1), RGBA{}}}},
        {"ico4 mask", Ico(1, {{IconDib4(), 2}}), Size(2, 2), {{Point(0, 0), green}, {Point(1, 0), RGBA{}}, {Point(0, 1), red}, {Point(1, 1), RGBA{}}}},
        {"ico png", Ico(1, {{IconDib32(), 2}, {PNGEncoder().SaveString(CreateImage(Size(3, 3), LtBlue())), 3}}), Size(3, 3), {{Point(2, 2), blue}}},
        {"gif", Gif(2, 2, {0, 1, 2, 3}), Size(2, 2), {{Point(0, 0), red}, {Point(1, 0), green}, {Point(0, 1), blue}, {Point(1, 1), white}}},
        {"gif transparent", Gif(2, 1, {0, 3}, 3), Size(2, 1), {{Point(0, 0), red}, {Point(1, 0), RGBA{}}}},
    };
    for (const Case& c : cases) {
        Image img = StreamRaster::LoadStringAny(c.data);
        ASSERT_EQ(img.GetSize(), c.size) << c.name;
        for (auto& [p, px] : c.probes) EXPECT_TRUE(Near(img[p.y][p.x], px, 1)) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST(Raster, GifWithGrowingCodesAndInterlacing) {
    // Runs of repeated pixels build long table entries; noise fills the table until it clears.
    const int w = 120, h = 90;
    std::vector<int> indices(size_t(w * h));
    std::uint32_t seed = 7;
    for (int i = 0; i < w * h; i++) {
        // A fixed seed gives the same noise in each run, so a failure can be repeated.
        seed = seed * 1103515245u + 12345u;
        // The first 3600 pixels are runs of seven in five values; the other 7200 are noise.
        indices[size_t(i)] = i < w * h / 3 ? (i / 7) % 5 : int((seed >> 16) & 0xff);
    }
    for (bool interlaced : {false, true}) {
        Image img = DecodeGIF(GifLzw(w, h, indices, interlaced));
        ASSERT_EQ(img.GetSize(), Size(w, h)) << interlaced;
        int wrong = 0;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                int v = indices[size_t(y * w + x)];
                // Counts the differences, so a broken decoder yields one failure rather than up to
                // 10800.
                wrong += img[y][x] != RGBA{std::uint8_t(255 - v), std::uint8_t(v), std::uint8_t(v), 255};
            }
        EXPECT_EQ(wrong, 0) << interlaced;
    }
}

TEST(Raster, JpegDecodesCloseToTheOriginal) {
    Image src = Gradient(16, 16);
    Image img = DecodeJPEG(EncodeJpeg(src));
    ASSERT_EQ(img.GetSize(), Size(16, 16));
    // JPEG is lossy even at quality 95, hence the tolerance of 12 per channel.
    for (Point p : {Point(0, 0), Point(8, 8), Point(15, 15)}) EXPECT_TRUE(Near(img[p.y][p.x], src[p.y][p.x], 12));
    Image progressive = DecodeJPEG(EncodeJpeg(src, 95, JpegKind::Progressive));
    ASSERT_EQ(progressive.GetSize(), Size(16, 16));
    EXPECT_TRUE(Near(progressive[8][8], src[8][8], 12));
    Image gray = DecodeJPEG(EncodeJpeg(src, 95, JpegKind::Gray));
    ASSERT_EQ(gray.GetSize(), Size(16, 16));
    RGBA g = gray[8][8];
    // A gray file must still arrive as full colour pixels, with equal channels and opaque alpha.
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.a, 255);
    EXPECT_NEAR(g.g, src[8][8].g, 12);
    EXPECT_EQ(DetectImageFormat(EncodeJpeg(src)), ImageFormat::JPEG);
}

TEST(Raster, CursorKeepsItsHotSpot) {
    Image img = DecodeICO(Ico(2, {{IconDib32(), 2}}, Point(1, 0)));
    ASSERT_EQ(img.GetSize(), Size(2, 2));
    EXPECT_EQ(img.GetHotSpot(), Point(1, 0));
}

TEST(Raster, TruncatedFilesAreRefusedAtEveryLength) {
    std::string jpeg = EncodeJpeg(Gradient(16, 16));
    std::vector<std::pair<const char*, std::string>> files = {
        {"png", PNGEncoder().SaveString(Gradient(8, 8))}, {"jpeg", jpeg}, {"bmp24", Bmp24()},
        {"bmp1", Bmp1()}, {"ico", Ico(1, {{IconDib32(), 2}})}, {"gif", Gif(2, 2, {0, 1, 2, 3})},
    };
    for (auto& [name, data] : files) {
        // Each cut is its own heap block, so the sanitizer sees any read past its end.
        for (size_t n = 0; n < data.size(); n++) {
            std::vector<char> cut(data.begin(), data.begin() + long(n));
            Image img = StreamRaster::LoadStringAny(std::string_view(cut.data(), cut.size()));
            // Cut only in the end marker (GIF trailer, PNG IEND chunk), the picture is whole.
            if (std::string(name) == "gif" && n >= data.size() - 2) continue;
            // The closing IEND chunk has no body, so it is exactly 12 bytes long.
            if (std::string(name) == "png" && n >= data.size() - 12) continue;
            EXPECT_TRUE(img.IsEmpty()) << name << " cut at " << n;
        }
    }
}

TEST(Raster, HostileHeadersAreRefusedBeforeAllocating) {
    std::string jpeg = EncodeJpeg(Gradient(16, 16));
    Bytes bmp_huge;
    // Some sizes pass one limit and fail another: 16384 square has allowed sides but four times
    // the allowed area, and 8192 by 8193 is a single row too many. A height of -2^31 has no
    // positive counterpart in an int.
    std::vector<std::pair<const char*, std::string>> cases = {
        {"png 100000 wide", PngHeaderOnly(100000, 10)},
        {"png 16384 square", PngHeaderOnly(16384, 16384)},
        {"jpeg 65000 square", PatchJpegSize(jpeg, 65000, 65000)},
        {"bmp 2^31 wide", Bmp(Dib(0x7fffffff, 1, 24, 0, std::string(8, '\0')), 54)},
        {"bmp height -2^31", Bmp(Dib(1, int(0x80000000u), 24, 0, std::string(8, '\0')), 54)},
        {"bmp bits past end", Bmp(Dib(2, 2, 24, 0, std::string(16, '\0')), 5000)},
        {"bmp huge palette", Bmp(Dib(2, 2, 8, 0, std::string(16, '\0'), 1000000), 54)},
        {"bmp rle", Bmp(Dib(2, 2, 8, 1, std::string(64, '\0'), 2), 62)},
        {"bmp zero size", Bmp(Dib(0, 0, 24, 0, std::string(8, '\0')), 54)},
        {"ico offset past end", Ico(1, {{IconDib32(), 2}}).substr(0, 22) + std::string("\xff\xff\xff\x7f", 4)},
        {"ico no entries", Bytes().u16(0).u16(1).u16(0).s},
        {"gif 65535 square", Gif(65535, 65535, {0, 1})},
        // A frame is checked on its own: the screen being small does not let it through.
        {"gif frame 65535 square on a 1x1 screen", Gif(65535, 65535, {0, 1}, -1, false, Size(1, 1))},
        {"gif frame 16385 wide on a 1x1 screen", Gif(16385, 1, {0, 1}, -1, false, Size(1, 1))},
        {"gif frame of 8192x8193 on a 1x1 screen", Gif(8192, 8193, {0, 1}, -1, false, Size(1, 1))},
        {"gif short data", Gif(4, 4, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}, -1, true)},
        {"gif bad code", std::string("GIF89a\x02\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff,\x00\x00\x00\x00\x02\x00\x01\x00\x00\x0c\x02\xff\xff\x00;", 33)},
        {"random", std::string(300, '\x5a')},
    };
    for (auto& [name, data] : cases) {
        Image img = StreamRaster::LoadStringAny(data);
        // The one case that is not refused: its blocks are intact and only the codes stop early.
        if (std::string(name) == "gif short data") {
            // What the stream holds is shown; the rest stays transparent.
            ASSERT_EQ(img.GetSize(), Size(4, 4)) << name;
            EXPECT_EQ(img[3][3], RGBA{}) << name;
            continue;
        }
        EXPECT_TRUE(img.IsEmpty()) << name;
    }
}

// Texts, profiles and unknown chunks never reach libpng, which would inflate them first.
TEST(Raster, PngDecodesFromItsPictureChunksOnly) {
    auto chunk = PngChunk;
    std::string packed(compressBound(4096), '\0');
    uLongf size = packed.size();
    const std::string zeros(4096, '\0');
    // Long runs of zeros shrink to a few bytes, which makes the text and profile chunks below
    // cheap to store but larger to inflate.
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(zeros.data()), zeros.size());
    packed.resize(size);

    const std::string plain = PNGEncoder().SaveString(Quad());
    // The signature takes 8 bytes and the IHDR chunk 12 + 13 = 25; extra chunks go in right behind
    // it.
    const size_t after_ihdr = 8 + 25;
    std::string extra = chunk("tEXt", std::string("k\0v", 3)) + chunk("zTXt", std::string("k\0\0", 3) + packed) +
                        chunk("iCCP", std::string("p\0\0", 3) + packed) + chunk("prIv", "x");
    std::string decorated = plain.substr(0, after_ihdr) + extra + plain.substr(after_ihdr);
    // Placed 12 bytes before the end, just ahead of IEND, so chunks after the pixels are filtered
    // too.
    decorated.insert(decorated.size() - 12, chunk("iTXt", std::string("k\0\0\0\0\0t", 7)));

    EXPECT_EQ(PngPictureChunks(decorated), PngPictureChunks(plain));
    for (const char* type : {"tEXt", "zTXt", "iCCP", "prIv", "iTXt"})
        EXPECT_EQ(PngPictureChunks(decorated).find(type), std::string::npos) << type;
    Image img = DecodePNG(decorated);
    ASSERT_EQ(img.GetSize(), Size(2, 2));
    EXPECT_EQ(img[1][1], Quad()[1][1]);
    std::int64_t cx = 0, cy = 0;
    ASSERT_TRUE(ReadPngSize(decorated, cx, cy));
    // One number checks both sides: 2 × 100 + 2.
    EXPECT_EQ(cx * 100 + cy, 202);
}

// A chunk whose declared length runs past the data never reaches libpng, which would allocate
// what it declares before finding the data short.
TEST(Raster, PngChunkOverrunningTheDataIsRefused) {
    std::string text = PngHeaderOnly(1, 1);
    // Declares a body of 0x7ffffff0 bytes, about 2 GiB, of which only a few are there.
    for (char c : std::string("\x7f\xff\xff\xf0tEXtkey", 11)) text.push_back(c);
    text.resize(94, '\0');
    // The chunk is a text that would be dropped anyway; the length is checked before the type, so
    // the whole file is refused.
    EXPECT_EQ(PngPictureChunks(text), "");
    EXPECT_TRUE(DecodePNG(text).IsEmpty());
    const std::string plain = PNGEncoder().SaveString(Quad());
    // Cut in IDAT, or in the frame of the chunk after it: nothing of the broken chunk is passed on.
    for (size_t cut : {size_t(20), size_t(8)}) EXPECT_EQ(PngPictureChunks(plain.substr(0, plain.size() - cut)), "") << cut;
    EXPECT_EQ(PngPictureChunks(plain), plain);
}

// Without gAMA or sRGB, 16-bit samples are sRGB like 8-bit ones; a declared gamma still applies.
TEST(Raster, Png16BitIsSrgbUnlessItDeclaresAGamma) {
    Image plain = DecodePNG(Png16(0x8080, 0x4040, 0xc0c0));
    ASSERT_EQ(plain.GetSize(), Size(1, 1));
    // The high byte of each sample survives, so 0x8080 becomes 0x80. The expected pixel lists blue
    // first.
    EXPECT_TRUE(Near(plain[0][0], RGBA{0xc0, 0x40, 0x80, 255}, 1));
    // The body is 100000, which in gAMA's units of 1/100000 is a gamma of 1.0, so the samples are
    // linear.
    Image linear = DecodePNG(Png16(0x8080, 0x4040, 0xc0c0, PngChunk("gAMA", std::string("\0\x01\x86\xa0", 4))));
    ASSERT_EQ(linear.GetSize(), Size(1, 1));
    EXPECT_NEAR(linear[0][0].r, 188, 2);   // linear 0.5 in sRGB
}

// A caller's pixel budget refuses a picture by its declared size, in every format.
TEST(Raster, APixelBudgetRefusesLargerPictures) {
    const std::vector<std::pair<const char*, std::string>> files = {
        {"png", PNGEncoder().SaveString(Gradient(8, 8))}, {"jpeg", EncodeJpeg(Gradient(8, 8))},
        {"bmp", Bmp(Dib(8, 8, 24, 0, std::string(8 * 24, '\0')), 54)}, {"gif", Gif(8, 8, std::vector<int>(64, 1))},
        {"ico", Ico(1, {{PNGEncoder().SaveString(Gradient(8, 8)), 8}})},
    };
    for (auto& [name, data] : files) {
        // The budget is inclusive: 8 × 8 = 64 pixels pass at 64 and fail at 63.
        EXPECT_EQ(StreamRaster::LoadStringAny(data, 64).GetSize(), Size(8, 8)) << name;
        EXPECT_TRUE(StreamRaster::LoadStringAny(data, 63).IsEmpty()) << name;
    }
    // At 67108864 pixels this picture just meets the general limit, so the refusal comes from the
    // budget of 16777216.
    EXPECT_TRUE(StreamRaster::LoadStringAny(PngHeaderOnly(16384, 4096), int64(16) << 20).IsEmpty());
}

// Every scan of a progressive JPEG is a pass over all its blocks: past the limit the picture is
// refused instead of costing a pass per scan it declares.
TEST(Raster, ProgressiveJpegOfTooManyScansIsRefused) {
    // The limit itself still decodes; the first scan beyond it does not.
    const struct { int scans; bool decodes; } cases[] = {{2, true}, {kMaxJpegScans, true}, {kMaxJpegScans + 1, false}, {10000, false}};
    for (const auto& c : cases) {
        Image img = DecodeJPEG(testsupport::ProgressiveJpegOfScans(64, c.scans));
        // Stops here on a mismatch, so the probe below never indexes an empty image.
        ASSERT_EQ(img.IsEmpty(), !c.decodes) << c.scans;
        if (c.decodes) {
            EXPECT_TRUE(Near(img[63][63], RGBA{128, 128, 128, 255}, 1)) << c.scans;
        }
    }
}

TEST(Raster, PngEncodingRoundTripsStraightAlpha) {
    Image src = Quad();
    String png = PNGEncoder().SaveString(src);
    EXPECT_EQ(DetectImageFormat(png), ImageFormat::PNG);
    Image back = DecodePNG(png);
    ASSERT_EQ(back.GetSize(), src.GetSize());
    // Dividing by alpha and multiplying again rounds twice, so a step of one is accepted.
    for (int i = 0; i < src.GetLength(); i++) EXPECT_TRUE(Near(back.Begin()[i], src.Begin()[i], 1));
    EXPECT_EQ(PNGEncoder().SaveString(Image()), "");
}

TEST(Raster, LoadFileAny) {
    String path = String(::testing::TempDir()) + "/raster_test.png";
    ASSERT_TRUE(PNGEncoder().SaveFile(path, Quad()));
    EXPECT_EQ(StreamRaster::LoadFileAny(path).GetSize(), Size(2, 2));
    std::remove(path.c_str());
    // The file is gone by now, and a missing file gives an empty image rather than an error.
    EXPECT_TRUE(StreamRaster::LoadFileAny(path).IsEmpty());
}

TEST(Raster, MutatedFilesNeverReadOutsideTheirBytes) {
    // Deterministic byte mutations; any out-of-bounds read fails under the address sanitizer.
    std::vector<std::string> files = {PNGEncoder().SaveString(Gradient(8, 8)), EncodeJpeg(Gradient(16, 16)), Bmp24(),
                                      Bmp8(), Bmp32Alpha(), Ico(1, {{IconDib32(), 2}}), Ico(1, {{IconDib4(), 2}}),
                                      Gif(4, 4, {0, 1, 2, 3, 0, 1, 2, 3, 3, 2, 1, 0, 0, 0, 1, 1})};
    std::uint32_t seed = 12345;
    // Drops the low eight bits, which repeat with short periods in a generator of this kind.
    auto next = [&seed] { seed = seed * 1664525u + 1013904223u; return seed >> 8; };
    for (const std::string& file : files) {
        for (int round = 0; round < 300; round++) {
            std::vector<char> data(file.begin(), file.end());
            // Changes one to four bytes per round, so that many files stay close enough to valid
            // to get deep into a decoder.
            for (int k = 0, flips = 1 + int(next() % 4); k < flips; k++)
                data[next() % data.size()] = char(next() & 0xff);
            Image img = StreamRaster::LoadStringAny(std::string_view(data.data(), data.size()));
            // A changed file may still decode, for example when only pixel data was hit; its
            // pixels are not judged, only that its size respects the limits.
            if (!img.IsEmpty()) {
                ASSERT_TRUE(IsImageSizeAllowed(img.GetWidth(), img.GetHeight()));
            }
        }
    }
}
