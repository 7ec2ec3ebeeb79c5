#include "base/image/IconImage.h"
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include "kit/image/PNGEncoder.h"
#include "kit/image/ImageBuffer.h"

namespace {

std::string Le16(unsigned v) { return {char(v & 0xff), char(v >> 8)}; }
std::string Le32(uint32_t v) { return Le16(v & 0xffff) + Le16(v >> 16); }

std::string Png(int side, kit::RGBA color) {
    kit::ImageBuffer b(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) b[y][x] = color;
    return kit::PNGEncoder().SaveString(kit::Image(b));
}

// An icon file whose entries are PNG pictures of these sides.
std::string Icon(const std::vector<std::pair<int, std::string>>& pictures) {
    std::string head = Le16(0) + Le16(1) + Le16(static_cast<unsigned>(pictures.size()));
    uint32_t offset = static_cast<uint32_t>(6 + 16 * pictures.size());
    std::string body;
    for (const auto& [side, png] : pictures) {
        head += std::string(1, char(side & 0xff)) + std::string(1, char(side & 0xff)) + '\0' + '\0' + Le16(1) +
                Le16(32) + Le32(static_cast<uint32_t>(png.size())) + Le32(offset);
        offset += static_cast<uint32_t>(png.size());
        body += png;
    }
    return head + body;
}

TEST(IconImage, TakesTheEntryNearestTheDefaultSizeAndScalesOthers) {
    kit::RGBA red{}, green{}, blue{};
    red.r = red.a = 255;
    green.g = green.a = 255;
    blue.b = blue.a = 255;
    kit::Image exact = qvbase::DecodeIconOfDefaultSize(Icon({{16, Png(16, red)}, {32, Png(32, green)}, {48, Png(48, blue)}}));
    ASSERT_EQ(exact.GetWidth(), 32);
    EXPECT_EQ(exact.GetPixel(5, 5).g, 255);
    kit::Image scaled = qvbase::DecodeIconOfDefaultSize(Icon({{16, Png(16, red)}, {48, Png(48, blue)}}));
    ASSERT_EQ(scaled.GetWidth(), 32);
    EXPECT_EQ(scaled.GetHeight(), 32);
    EXPECT_TRUE(qvbase::DecodeIconOfDefaultSize("not an icon").IsEmpty());
    EXPECT_TRUE(qvbase::DecodeIconOfDefaultSize(Png(16, red)).IsEmpty());
}

}  // namespace
