#include "base/loader/ValueText.h"
#include <climits>
#include "kit/image/ImageBuffer.h"

namespace qvbase {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The bytes of "#" followed by exactly 2 * n hexadecimal digits.
bool ParseHexBytes(std::string_view text, int n, int* bytes) {
    if (text.size() != size_t(1 + 2 * n) || text[0] != '#') return false;
    for (int i = 0; i < n; ++i) {
        int hi = HexDigit(text[1 + 2 * i]), lo = HexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        bytes[i] = hi * 16 + lo;
    }
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int ReadInts(std::string_view text, int* out, int max) {
    int count = 0;
    size_t i = 0;
    while (count < max && i < text.size()) {
        while (i < text.size() && !IsDigit(text[i]) && text[i] != '-') ++i;
        if (i >= text.size()) break;
        bool negative = text[i] == '-';
        if (negative) ++i;
        if (i >= text.size() || !IsDigit(text[i])) continue;
        long long v = 0;
        while (i < text.size() && IsDigit(text[i])) {
            v = v * 10 + (text[i++] - '0');
            if (v > INT_MAX) return count;
        }
        out[count++] = int(negative ? -v : v);
    }
    return count;
}

bool ParseColorText(std::string_view text, kit::Color& out) {
    if (text == "#") {
        out = kit::Color();
        return true;
    }
    int rgb[3];
    if (!ParseHexBytes(text, 3, rgb)) return false;
    out = kit::Color(rgb[0], rgb[1], rgb[2]);
    return true;
}

bool ParseArgbText(std::string_view text, kit::RGBA& out) {
    int argb[4];
    if (!ParseHexBytes(text, 4, argb)) return false;
    kit::RGBA p;
    p.a = std::uint8_t(argb[0]);
    p.r = std::uint8_t(argb[1]);
    p.g = std::uint8_t(argb[2]);
    p.b = std::uint8_t(argb[3]);
    kit::Premultiply(p);
    out = p;
    return true;
}

bool ParseLogcText(std::string_view text, int& align, int& a, int& b) {
    static const struct {
        std::string_view word;
        int align;
    } words[] = {{"center", 0}, {"middle", 0}, {"left", 1},    {"right", 2},   {"top", 1},
                 {"bottom", 2}, {"size", 3},   {"minsize", 0}, {"maxsize", 3}, {"stdsize", 2}};
    if (text.empty()) return false;
    int al = -1;
    for (const auto& w : words)
        if (text.size() > w.word.size() && text.starts_with(w.word)) {
            al = w.align;
            text.remove_prefix(w.word.size());
            break;
        }
    if (al < 0) {
        if (text[0] != '[') return false;
        al = 1;
    }
    int v[2];
    if (ReadInts(text, v, 2) < 2) return false;
    align = al;
    a = v[0];
    b = v[1];
    return true;
}

bool MakeSolidImage(kit::RGBA pixel, const int* spots, int nspots, kit::Image& out) {
    long long cx = 2, cy = 2;
    if (nspots >= 2) {
        int x2 = nspots == 4 ? spots[2] : spots[0];
        int y2 = nspots == 4 ? spots[3] : spots[1];
        cx = 2LL + spots[0] + x2;
        cy = 2LL + spots[1] + y2;
    }
    if (cx < 1 || cy < 1 || cx > kMaxSolidSide || cy > kMaxSolidSide) return false;
    kit::ImageBuffer b{static_cast<int>(cx), static_cast<int>(cy)};
    b.Fill(pixel);
    if (nspots >= 2) b.SetHotSpot(kit::Point(spots[0], spots[1]));
    if (nspots == 4) b.Set2ndSpot(kit::Point(spots[0] + 1, spots[1] + 1));
    out = kit::Image(b);
    return true;
}

}  // namespace qvbase
