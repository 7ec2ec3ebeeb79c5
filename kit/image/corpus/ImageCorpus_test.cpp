// The kit's decoders against gdk-pixbuf on the pictures the system ships under /usr/share.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include "kit/image/RGBA.h"
#include "kit/image/Raster.h"
#include "tests/support/FileText.h"

using namespace kit;
namespace fs = std::filesystem;

namespace {

// 2 << 20 is 2097152 bytes, and the comparison that uses it is strict, so a file of exactly that
// size is left out.
constexpr std::uintmax_t kMaxFileBytes = 2u << 20;
constexpr size_t kMaxFiles = 400;
constexpr int kTolerance = 2;

bool IsPictureName(const fs::path& path) {
    std::string ext = path.extension().string();
    // std::tolower takes an int that must fit unsigned char, so the lambda's parameter type keeps
    // bytes above 127 from arriving as negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* e : {".png", ".gif", ".ico", ".bmp", ".jpg", ".jpeg"})
        if (ext == e) return true;
    return false;
}

// A PNG of 8-bit RGBA, what most of the corpus is; every other kind is always compared.
bool IsCommonKind(const fs::path& path) {
    // The 8-byte signature, the IHDR length and type, and two 4-byte dimensions fill bytes 0 to
    // 23. Bit depth is therefore byte 24 and colour type byte 25, and a shorter file fails the
    // size check before either is indexed.
    std::string head = testsupport::ReadText(path).substr(0, 26);
    return head.size() == 26 && head.starts_with("\x89PNG") && head[24] == 8 && head[25] == 6;
}

std::vector<fs::path> AllPictures() {
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::recursive_directory_iterator it("/usr/share", fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        // Symbolic links are skipped, so a picture linked under several names is not compared once
        // for each link.
        if (it->is_symlink(ec) || !it->is_regular_file(ec) || !IsPictureName(it->path())) continue;
        // On failure file_size returns the largest uintmax_t, which fails this test, so an
        // unreadable entry is passed over.
        if (it->file_size(ec) < kMaxFileBytes) found.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the stride in Sample pick the same files on
    // each run over an unchanged tree.
    std::sort(found.begin(), found.end());
    return found;
}

// Every uncommon picture, and an even stride through the common ones, kMaxFiles in all.
std::vector<fs::path> Sample(const std::vector<fs::path>& all) {
    std::vector<fs::path> rare, common;
    for (const fs::path& p : all) (IsCommonKind(p) ? common : rare).push_back(p);
    if (rare.size() > kMaxFiles) rare.resize(kMaxFiles);
    const size_t room = kMaxFiles - rare.size();
    // With 100 rare and 1000 common pictures, room is 300 and the indices run 0, 3, 6, 10 up to
    // 996. With fewer common pictures than room the index is just i. The loop body needs both
    // values above zero, so the divisor is never zero.
    for (size_t i = 0; i < room && i < common.size(); i++) rare.push_back(common[i * common.size() / std::min(room, common.size())]);
    return rare;
}

// gdk-pixbuf's straight pixel, stored the way an Image stores it (premultiplied) and read back.
RGBA Reference(const GdkPixbuf* pb, int x, int y) {
    const guchar* p = gdk_pixbuf_read_pixels(pb) + y * gdk_pixbuf_get_rowstride(pb) + x * gdk_pixbuf_get_n_channels(pb);
    RGBA c{p[2], p[1], p[0], gdk_pixbuf_get_has_alpha(pb) ? p[3] : std::uint8_t(255)};
    // Premultiplying rounds away colour detail at low alpha. Taking the reference through the same
    // round trip keeps that loss from counting as a decoder difference.
    Premultiply(c);
    Unmultiply(c);
    return c;
}

int Distance(RGBA a, RGBA b) {
    // Colour under zero alpha is invisible, so two such pixels match whatever their channels hold.
    if (a.a == 0 && b.a == 0) return 0;
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

// Empty when the two decoders agree, otherwise what differs.
std::string Compare(const fs::path& path) {
    Image img = StreamRaster::LoadStringAny(testsupport::ReadText(path));
    GdkPixbuf* pb = gdk_pixbuf_new_from_file(path.c_str(), nullptr);
    // A file that neither decoder accepts counts as agreement.
    if (!pb) return img.IsEmpty() ? "" : "only the kit decodes it";
    std::string what;
    if (img.IsEmpty()) {
        what = "only gdk-pixbuf decodes it";
    } else if (img.GetWidth() != gdk_pixbuf_get_width(pb) || img.GetHeight() != gdk_pixbuf_get_height(pb)) {
        what = "size " + std::to_string(img.GetWidth()) + "x" + std::to_string(img.GetHeight()) + " against " +
               std::to_string(gdk_pixbuf_get_width(pb)) + "x" + std::to_string(gdk_pixbuf_get_height(pb));
    } else {
        int worst = 0, count = 0;
        for (int y = 0; y < img.GetHeight(); y++)
            for (int x = 0; x < img.GetWidth(); x++) {
                RGBA mine = img[y][x];
                Unmultiply(mine);
                const int d = Distance(mine, Reference(pb, x, y));
                worst = std::max(worst, d);
                count += d > kTolerance;
            }
        if (worst > kTolerance)
            what = std::to_string(count) + " pixels differ, by up to " + std::to_string(worst) + " levels";
    }
    g_object_unref(pb);
    return what;
}

}  // namespace

TEST(ImageCorpus, SystemPicturesDecodeAsGdkPixbufDecodesThem) {
    const std::vector<fs::path> all = AllPictures();
    const std::vector<fs::path> sample = Sample(all);
    int differing = 0;
    for (const fs::path& path : sample) {
        const std::string what = Compare(path);
        if (what.empty()) continue;
        differing++;
        // ADD_FAILURE does not end the test, so one run reports each differing picture in the
        // sample.
        ADD_FAILURE() << path.string() << ": " << what;
    }
    std::printf("compared %zu of %zu pictures under /usr/share, %d differ\n", sample.size(), all.size(), differing);
}
