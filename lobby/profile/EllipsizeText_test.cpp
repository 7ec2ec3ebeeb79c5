#include "lobby/profile/EllipsizeText.h"

#include <gtest/gtest.h>

namespace lobby {
namespace {

TEST(EllipsizeText, CutsUtf16UnitsKeepingPairsWhole) {
    struct Case {
        std::string text;
        unsigned max;
        bool dots;
        std::string out;
    } cases[] = {
        {"abcde", 5, true, "abcd..."},
        {"abcde", 6, true, "abcde"},
        {"abcde", 5, false, "abcd"},
        {"星海传说游戏", 4, true, "星海传..."},
        {"星海", 3, true, "星海"},
        {"ab\xF0\x9F\x98\x80" "cd", 4, true, "ab..."},  // the pair would be split: left out whole
        {"ab\xF0\x9F\x98\x80" "cd", 5, true, "ab\xF0\x9F\x98\x80..."},
        {"a\xFF\xFE" "b", 5, true, "a\xFF\xFE" "b"},  // each stray byte is one unit, kept as it was
        {"a\xFF\xFE" "b", 4, true, "a\xEF\xBF\xBD\xEF\xBF\xBD..."},
        {"abc", 1, true, "..."},
        {"abc", 0, true, "..."},
        {"abc", 0, false, ""},
        {"", 0, true, "..."},
        {"", 1, true, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(EllipsizeText(c.text, c.max, c.dots), c.out) << c.text << " " << c.max;
}

}  // namespace
}  // namespace lobby
