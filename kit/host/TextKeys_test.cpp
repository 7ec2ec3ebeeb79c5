#include "kit/host/TextKeys.h"

#include <gtest/gtest.h>

namespace kit::host {
namespace {

TEST(TextKeys, TypedTextBecomesUtf16UnitsWithoutControls) {
    using Codes = std::vector<std::uint32_t>;
    struct {
        const char* text;
        Codes codes;
    } cases[] = {
        {"a", {'a'}},
        {"\xE4\xB8\xAD", {0x4E2D}},               // 中
        {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},   // an emoji: two halves, never a K_DELTA code
        {"x\ty\x7F", {'x', 'y'}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(TextToCharCodes(c.text), c.codes) << c.text;
}

}  // namespace
}  // namespace kit::host
