/*
 * Checks the font version of EllipsizeText by measuring its results again in the same font.
 */
#include "base/util/EllipsizeFont.h"

#include <gtest/gtest.h>

namespace {

TEST(EllipsizeFont, ResultFitsTheWidthInTheFont) {
    const kit::Font font = kit::StdFont(12);
    const kit::String text = "澜星游戏大厅 lobby of games";
    const int full = kit::GetTextSize(kit::ToUtf16(text), font).cx;
    ASSERT_GT(full, 0);
    EXPECT_EQ(qvbase::EllipsizeText(text, font, full, true), text);
    const kit::String cut = qvbase::EllipsizeText(text, font, full / 2, true);
    EXPECT_TRUE(cut.EndsWith("..."));
    EXPECT_LE(kit::GetTextSize(kit::ToUtf16(cut), font).cx, full / 2);
    // Without its three dots, the result must be an unchanged start of the text.
    EXPECT_TRUE(text.StartsWith(cut.substr(0, cut.size() - 3)));
}

}  // namespace
