#pragma once
// Pictures that are small as files and costly to decode, made on the spot for tests: a GIF and a
// PNG that declare a huge canvas, and a progressive JPEG of any number of scans. Users link
// ZLIB::ZLIB.

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace testsupport {

namespace hostile {

inline void Be16(std::string& s, unsigned v) {
    s.push_back(char((v >> 8) & 0xff));
    s.push_back(char(v & 0xff));
}

inline void Be32(std::string& s, std::uint32_t v) {
    Be16(s, v >> 16);
    Be16(s, v & 0xffff);
}

// Entropy-coded bits, most significant first, with a zero byte after every 0xff and the last
// byte filled with ones.
class JpegBits {
public:
    void Put(std::uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) {
            current = std::uint8_t(current << 1 | ((code >> i) & 1));
            if (++used == 8) Flush();
        }
    }
    std::string Take() {
        while (used != 0) Put(1, 1);
        return std::move(bytes);
    }

private:
    void Flush() {
        bytes.push_back(char(current));
        if (current == 0xff) bytes.push_back('\0');
        current = 0;
        used = 0;
    }
    std::string bytes;
    std::uint8_t current = 0;
    int used = 0;
};

inline std::string JpegSegment(unsigned marker, const std::string& body) {
    std::string s;
    Be16(s, marker);
    Be16(s, unsigned(body.size() + 2));
    return s + body;
}

// A Huffman table of codes of two lengths: `shortCount` symbols, then the rest.
inline std::string JpegHuffmanTable(int tableClass, int shortLength, size_t shortCount, int longLength,
                                    const std::string& symbols) {
    std::string counts(16, '\0');
    counts[size_t(shortLength - 1)] = char(shortCount);
    counts[size_t(longLength - 1)] = char(symbols.size() - shortCount);
    return JpegSegment(0xffc4, std::string(1, char(tableClass << 4)) + counts + symbols);
}

inline std::string JpegScanHeader(int ss, int se) {
    return JpegSegment(0xffda, std::string{1, 1, 0, char(ss), char(se), 0});
}

}  // namespace hostile

// A grey progressive JPEG of side x side pixels (a multiple of 8): a DC scan, then `scans - 1`
// AC scans that code nothing but end-of-band runs. It decodes to mid-grey; each scan costs a
// decoder a pass over every block while the file grows by a dozen bytes and two per 27,306 blocks.
inline std::string ProgressiveJpegOfScans(int side, int scans) {
    using namespace hostile;
    const std::uint32_t blocks = std::uint32_t(side / 8) * std::uint32_t(side / 8);
    std::string s("\xff\xd8", 2);
    s += JpegSegment(0xffdb, std::string(1, '\0') + std::string(64, '\x01'));
    std::string frame(1, 8);
    Be16(frame, unsigned(side));
    Be16(frame, unsigned(side));
    frame += std::string{1, 1, 0x11, 0};
    s += JpegSegment(0xffc2, frame);
    // DC: difference 0, coded "0" (the long length has no codes).
    s += JpegHuffmanTable(0, 1, 1, 2, std::string(1, '\0'));
    // AC: end-of-band runs of 2^r and r bits more; r = 14 coded "0", the others "1" and r in 4 bits.
    std::string endOfBands(1, char(0xe0));
    for (int r = 0; r < 14; ++r) endOfBands.push_back(char(r << 4));
    s += JpegHuffmanTable(1, 1, 1, 5, endOfBands);
    JpegBits dc;
    for (std::uint32_t i = 0; i < blocks; ++i) dc.Put(0, 1);
    s += JpegScanHeader(0, 0) + dc.Take();
    JpegBits runs;
    constexpr std::uint32_t kLongRun = 16384 + 0x2aaa;  // its bits alternate: no 0xff byte to stuff
    for (std::uint32_t left = blocks; left > 0;) {
        if (left >= 16384) {
            const std::uint32_t run = std::min(left, kLongRun);
            runs.Put(0, 1);
            runs.Put(run - 16384, 14);
            left -= run;
            continue;
        }
        int r = 0;
        while ((std::uint32_t(2) << r) <= left) ++r;
        const std::uint32_t run = std::min(left, (std::uint32_t(2) << r) - 1);
        runs.Put(0x10 | std::uint32_t(r), 5);
        runs.Put(run - (std::uint32_t(1) << r), r);
        left -= run;
    }
    const std::string ac = JpegScanHeader(1, 63) + runs.Take();
    for (int i = 1; i < scans; ++i) s += ac;
    return s + std::string("\xff\xd9", 2);
}

// A GIF of 35 bytes whose screen and one frame are width x height, with one pixel coded.
inline std::string GifOfSize(unsigned width, unsigned height) {
    auto le16 = [](std::string& s, unsigned v) {
        s.push_back(char(v & 0xff));
        s.push_back(char((v >> 8) & 0xff));
    };
    std::string s = "GIF89a";
    le16(s, width);
    le16(s, height);
    s += std::string("\x80\x00\x00" "\x00\x00\x00" "\xff\xff\xff", 9);  // two colours
    s += ',';
    le16(s, 0);
    le16(s, 0);
    le16(s, width);
    le16(s, height);
    s += std::string("\x00\x02\x02\x44\x01\x00;", 7);  // code size 2: clear, 0, end of data
    return s;
}

// A black-and-white PNG of width x height, all black: a few kB of zeros packed.
inline std::string PngOfSize(std::uint32_t width, std::uint32_t height) {
    using namespace hostile;
    auto chunk = [](const std::string& type, const std::string& body) {
        std::string c;
        Be32(c, std::uint32_t(body.size()));
        const std::string typed = type + body;
        c += typed;
        Be32(c, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
        return c;
    };
    std::string header;
    Be32(header, width);
    Be32(header, height);
    header += std::string("\x01\x00\x00\x00\x00", 5);  // 1 bit grey
    const std::string rows(size_t(height) * (1 + (width + 7) / 8), '\0');
    std::string packed(compressBound(uLong(rows.size())), '\0');
    uLongf size = packed.size();
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
              uLong(rows.size()), Z_BEST_COMPRESSION);
    packed.resize(size);
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + chunk("IDAT", packed) + chunk("IEND", "");
}

}  // namespace testsupport
