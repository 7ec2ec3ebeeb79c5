#include "lobby/reminders/ReminderText.h"

#include <gtest/gtest.h>

namespace lobby {
namespace {

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

const std::string kHan = "游";          // one unit, weight 2
const std::string kEmoji = "\U0001F600";  // a surrogate pair, weight 4

TEST(ReminderText, RowText) {
    struct Case {
        std::string tip, shown;
    } cases[] = {
        {"", ""},
        {Repeat("a", 15), Repeat("a", 15)},
        {Repeat("a", 16), Repeat("a", 15) + "..."},
        {Repeat(kHan, 7), Repeat(kHan, 7)},
        {Repeat(kHan, 8), Repeat(kHan, 7) + "..."},
        {"a" + Repeat(kHan, 7) + "b", "a" + Repeat(kHan, 7) + "..."},
        {Repeat("a", 13) + kEmoji, Repeat("a", 13) + "..."},  // the pair goes whole
        {Repeat("a", 11) + kEmoji, Repeat("a", 11) + kEmoji},
    };
    for (const Case& c : cases) EXPECT_EQ(RowTipText(c.tip), c.shown) << c.tip;
}

TEST(ReminderText, TooltipLines) {
    auto wrap = [](const std::string& s) { return WrapTip(kit::ToUtf16(s)).ToString(); };
    EXPECT_EQ(wrap(Repeat("a", 20)), Repeat("a", 20));
    EXPECT_EQ(wrap(Repeat("a", 21)), Repeat("a", 20) + "\na");
    EXPECT_EQ(wrap(Repeat(kHan, 45)), Repeat(kHan, 20) + "\n" + Repeat(kHan, 20) + "\n" + Repeat(kHan, 5));
    EXPECT_EQ(wrap(Repeat(kHan, 40)), Repeat(kHan, 20) + "\n" + Repeat(kHan, 20));
    EXPECT_EQ(wrap(Repeat("a", 19) + kEmoji + "b"), Repeat("a", 19) + "\n" + kEmoji + "b");
}

TEST(ReminderText, DueDateAndTime) {
    kit::Time t(2010, 3, 2, 7, 5, 9);
    EXPECT_EQ(DueDateText(t), "2010-03-02");
    EXPECT_EQ(DueTimeText(t), "07:05:09");
    EXPECT_EQ(DueDateText(kit::Time(2024, 12, 31, 23, 59, 58)), "2024-12-31");
    EXPECT_EQ(DueTimeText(kit::Time(2024, 12, 31, 23, 59, 58)), "23:59:58");
}

// The text box's limit, change after change: what the box holds and what the counter shows.
TEST(ReminderText, ThirtyCharacterLimit) {
    struct Step {
        std::string typed, kept, counter;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"ASCII letters",
         {{Repeat("a", 59), Repeat("a", 59), "(30/30)"},
          {Repeat("a", 60), Repeat("a", 60), "(30/30)"},
          {Repeat("a", 61), Repeat("a", 60), "(30/30)"}}},
        {"Chinese",
         {{Repeat(kHan, 29), Repeat(kHan, 29), "(29/30)"},
          {Repeat(kHan, 30), Repeat(kHan, 30), "(30/30)"},
          {Repeat(kHan, 31), Repeat(kHan, 30), "(30/30)"}}},
        {"paste into an empty box", {{"", "", "(0/30)"}, {Repeat(kHan, 40), "", "(30/30)"}}},
        {"one letter counts half", {{"a", "a", "(1/30)"}, {"ab", "ab", "(1/30)"}, {"abc", "abc", "(2/30)"}}},
        // A character typed in front at the limit: the old byte length would end inside a
        // character; the cut stays on a boundary.
        {"insert in front",
         {{Repeat(kHan, 30), Repeat(kHan, 30), "(30/30)"},
          {"a" + Repeat(kHan, 30), "a" + Repeat(kHan, 29), "(30/30)"}}},
        // Thirty Chinese characters replaced by a long ASCII paste: as many bytes would be 90
        // letters; the cut keeps the text within the limit.
        {"paste over the limit", {{Repeat(kHan, 30), Repeat(kHan, 30), "(30/30)"}, {Repeat("x", 100), Repeat("x", 60), "(30/30)"}}},
    };
    for (const Case& c : cases) {
        TipLimit limit;
        for (const Step& s : c.steps) {
            std::string kept = limit.Apply(s.typed);
            EXPECT_EQ(kept, s.kept) << c.what;
            EXPECT_TRUE(kit::CheckUtf8(kept)) << c.what;
            EXPECT_LE(TipCharCount(kept), kMaxTipChars) << c.what;
            EXPECT_EQ(limit.Counter(), s.counter) << c.what;
        }
    }
}

}  // namespace
}  // namespace lobby
