#include "kit/image/ImageOps.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>
#include "kit/image/ImageBuffer.h"

namespace kit {

Image WithHotSpots(const Image& img, int x1, int y1, int x2, int y2) {
    if (img.IsEmpty()) return img;
    auto bd = std::make_shared<Image::Body>(*img.body);
    bd->hotspot = Point(x1, y1);
    bd->spot2 = Point(x2, y2);
    bd->serial = NewImageSerialId();
    return Image(std::shared_ptr<const Image::Body>(std::move(bd)));
}

Image WithHotSpots(const Image& img, Point p1, Point p2) { return WithHotSpots(img, p1.x, p1.y, p2.x, p2.y); }
Image WithHotSpot(const Image& img, int x1, int y1) {
    Point p2 = img.Get2ndSpot();
    return WithHotSpots(img, x1, y1, p2.x, p2.y);
}
Image WithHotSpot(const Image& img, Point p) { return WithHotSpot(img, p.x, p.y); }

Image CreateImage(Size sz, RGBA c) {
    ImageBuffer b(sz);
    b.Fill(c);
    return Image(b);
}

Image CreateImage(Size sz, Color c) { return CreateImage(sz, ToRGBA(c)); }

Image Crop(const Image& img, const Rect& r0) {
    Rect r = r0 & Rect(img.GetSize());
    if (r.IsEmpty()) return Image();
    if (r == Rect(img.GetSize())) return img;
    ImageBuffer b(r.GetSize());
    for (int y = 0; y < r.Height(); y++)
        std::copy_n(img[r.top + y] + r.left, r.Width(), b[y]);
    b.SetHotSpot(img.GetHotSpot() - r.TopLeft());
    b.Set2ndSpot(img.Get2ndSpot() - r.TopLeft());
    return Image(b);
}

Image Crop(const Image& img, int x, int y, int cx, int cy) { return Crop(img, RectC(x, y, cx, cy)); }

namespace {

// Weights of source samples for one target sample, in 1/65536 units.
struct Tap {
    int first = 0;
    std::vector<int> weights;
};

// Maps the target axis [0, dn) onto the source span [s0, s0 + sn).
std::vector<Tap> AxisTaps(int s0, int sn, int dn) {
    std::vector<Tap> taps(static_cast<size_t>(dn));
    if (dn >= sn) {
        // Growing: linear interpolation between the two nearest source centres.
        for (int i = 0; i < dn; i++) {
            double pos = (i + 0.5) * sn / dn - 0.5;
            pos = std::clamp(pos, 0.0, double(sn - 1));
            int a = int(pos);
            int b = std::min(a + 1, sn - 1);
            int wb = int((pos - a) * 65536 + 0.5);
            taps[size_t(i)].first = s0 + a;
            taps[size_t(i)].weights = b == a ? std::vector<int>{65536} : std::vector<int>{65536 - wb, wb};
        }
        return taps;
    }
    // Shrinking: each target sample averages the source area it covers.
    for (int i = 0; i < dn; i++) {
        double from = double(i) * sn / dn, to = double(i + 1) * sn / dn;
        int a = int(from), b = std::min(int(std::ceil(to)), sn);
        Tap& t = taps[size_t(i)];
        t.first = s0 + a;
        double span = to - from;
        int sum = 0;
        for (int s = a; s < b; s++) {
            double cover = std::min(to, double(s + 1)) - std::max(from, double(s));
            int w = int(cover / span * 65536 + 0.5);
            t.weights.push_back(w);
            sum += w;
        }
        t.weights.back() += 65536 - sum;
    }
    return taps;
}

// Accumulated channels of one pixel, 16.16 fixed point.
struct Acc {
    std::int64_t b = 0, g = 0, r = 0, a = 0;
    void Add(RGBA p, int w) { b += p.b * w; g += p.g * w; r += p.r * w; a += p.a * w; }
    RGBA Get() const {
        auto c = [](std::int64_t v) { return std::uint8_t(std::clamp<std::int64_t>((v + 32768) >> 16, 0, 255)); };
        RGBA p{c(b), c(g), c(r), c(a)};
        p.r = std::min(p.r, p.a);
        p.g = std::min(p.g, p.a);
        p.b = std::min(p.b, p.a);
        return p;
    }
};

}  // namespace

Image Rescale(const Image& img, Size sz, const Rect& src0) {
    Rect src = src0 & Rect(img.GetSize());
    if (sz.IsEmpty() || src.IsEmpty()) return Image();
    if (src == Rect(img.GetSize()) && sz == img.GetSize()) return img;
    std::vector<Tap> tx = AxisTaps(src.left, src.Width(), sz.cx);
    std::vector<Tap> ty = AxisTaps(src.top, src.Height(), sz.cy);
    // Horizontal pass over the source rows the vertical taps use. The weights of every tap sum
    // to 65536, so a row of one colour comes out as that colour (clamped as Acc clamps it).
    std::vector<RGBA> rows(size_t(src.Height()) * size_t(sz.cx));
    for (int y = 0; y < src.Height(); y++) {
        const RGBA* s = img[src.top + y];
        RGBA* d = &rows[size_t(y) * size_t(sz.cx)];
        if (std::all_of(s + src.left, s + src.right, [&](RGBA p) { return p == s[src.left]; })) {
            Acc acc;
            acc.Add(s[src.left], 65536);
            std::fill(d, d + sz.cx, acc.Get());
            continue;
        }
        for (int x = 0; x < sz.cx; x++) {
            const Tap& t = tx[size_t(x)];
            Acc acc;
            for (size_t k = 0; k < t.weights.size(); k++) acc.Add(s[t.first + int(k)], t.weights[k]);
            d[x] = acc.Get();
        }
    }
    // Vertical pass, a whole row at a time over the channel bytes (the sums are those of Acc:
    // at most 255 * 65536 and a little, so 32 bits hold them).
    ImageBuffer out(sz);
    const size_t channels = size_t(sz.cx) * 4;
    // sameAsNext[k]: the k-th row of the horizontal pass equals the next one. Taps over equal
    // rows give that row again (their weights sum to 65536, and it is already clamped).
    std::vector<bool> sameAsNext(size_t(src.Height()), false);
    for (int k = 0; k + 1 < src.Height(); k++)
        sameAsNext[size_t(k)] = std::equal(&rows[size_t(k) * size_t(sz.cx)], &rows[size_t(k + 1) * size_t(sz.cx)],
                                           &rows[size_t(k + 1) * size_t(sz.cx)]);
    std::vector<std::int32_t> sums(channels);
    for (int y = 0; y < sz.cy; y++) {
        const Tap& t = ty[size_t(y)];
        // Only the taps that weigh count (a target row on a source row's centre has one).
        int lead = 0, end = int(t.weights.size());
        while (end - lead > 1 && t.weights[size_t(end - 1)] == 0) --end;
        while (end - lead > 1 && t.weights[size_t(lead)] == 0) ++lead;
        const int first = t.first - src.top + lead, count = end - lead;
        if (std::all_of(sameAsNext.begin() + first, sameAsNext.begin() + first + count - 1, [](bool b) { return b; })) {
            std::copy_n(&rows[size_t(first) * size_t(sz.cx)], sz.cx, out[y]);
            continue;
        }
        std::fill(sums.begin(), sums.end(), 0);
        for (size_t k = 0; k < t.weights.size(); k++) {
            const auto* s = reinterpret_cast<const std::uint8_t*>(&rows[size_t(t.first - src.top + int(k)) * size_t(sz.cx)]);
            const std::int32_t w = t.weights[k];
            for (size_t i = 0; i < channels; i++) sums[i] += s[i] * w;
        }
        RGBA* d = out[y];
        for (int x = 0; x < sz.cx; x++) {
            const std::int32_t* c = &sums[size_t(x) * 4];
            Acc acc{c[0], c[1], c[2], c[3]};  // RGBA's byte order: b, g, r, a
            d[x] = acc.Get();
        }
    }
    return Image(out);
}

Image Rescale(const Image& img, Size sz) { return Rescale(img, sz, Rect(img.GetSize())); }
Image Rescale(const Image& img, int cx, int cy) { return Rescale(img, Size(cx, cy)); }

namespace {

// p + (p - neighbourhood) * amount / 256 with the 3×3 kernel k (weights summing to ksum);
// edge pixels repeat. The result keeps colour channels within alpha.
Image Filter3x3(const Image& img, int amount, const int (&k)[9], int ksum) {
    if (img.IsEmpty()) return img;
    Size sz = img.GetSize();
    ImageBuffer out(sz);
    out.SetHotSpot(img.GetHotSpot());
    out.Set2ndSpot(img.Get2ndSpot());
    for (int y = 0; y < sz.cy; y++) {
        int ys[3] = {std::max(y - 1, 0), y, std::min(y + 1, sz.cy - 1)};
        for (int x = 0; x < sz.cx; x++) {
            int xs[3] = {std::max(x - 1, 0), x, std::min(x + 1, sz.cx - 1)};
            int sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < 3; j++)
                for (int i = 0; i < 3; i++) {
                    RGBA p = img[ys[j]][xs[i]];
                    int w = k[j * 3 + i];
                    sum[0] += p.b * w; sum[1] += p.g * w; sum[2] += p.r * w; sum[3] += p.a * w;
                }
            RGBA p = img[y][x];
            int c[4] = {p.b, p.g, p.r, p.a};
            std::uint8_t r[4];
            for (int ch = 0; ch < 4; ch++) {
                int avg = (sum[ch] + ksum / 2) / ksum;
                int v = c[ch] + ((c[ch] - avg) * amount) / 256;
                r[ch] = std::uint8_t(std::clamp(v, 0, 255));
            }
            RGBA& d = out[y][x];
            d.a = r[3];
            d.b = std::min(r[0], r[3]);
            d.g = std::min(r[1], r[3]);
            d.r = std::min(r[2], r[3]);
        }
    }
    return Image(out);
}

constexpr int kBox[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
constexpr int kGauss[9] = {1, 2, 1, 2, 4, 2, 1, 2, 1};

}  // namespace

Image Sharpen(const Image& img, int amount) { return Filter3x3(img, amount, kBox, 9); }
Image Sharpen2(const Image& img, int amount) { return Filter3x3(img, amount, kGauss, 16); }

Image Premultiply(const Image& img) {
    ImageBuffer b(img);
    for (int i = 0; i < b.GetLength(); i++) kit::Premultiply(b.Begin()[i]);
    return Image(b);
}

Image Unmultiply(const Image& img) {
    ImageBuffer b(img);
    for (int i = 0; i < b.GetLength(); i++) kit::Unmultiply(b.Begin()[i]);
    return Image(b);
}

}  // namespace kit
