#pragma once
// How reminder texts and times are counted, cut and written in the reminder windows.
//
// Texts are counted in UTF-16 units, each weighing 1 when it is at most 127 and 2 otherwise:
// a Chinese character weighs as much as two ASCII letters. Cuts never split a surrogate pair.

#include <string>
#include <string_view>

#include "kit/core/Time.h"
#include "kit/core/WString.h"

namespace lobby {

// The most counted characters a reminder text may have.
inline constexpr int kMaxTipChars = 30;
// The weight a row shows of a text before "...".
inline constexpr int kRowTipWeight = 15;
// UTF-16 units per line of a row's tooltip.
inline constexpr int kTipLineUnits = 20;

// The sum of the units' weights.
int TipWeight(std::u16string_view text);
// Counted characters: (weight + 1) / 2.
int TipCharCount(std::string_view utf8);

// A row's text: the whole text when its weight is at most 15, else the units before the one
// at which the weight first exceeds 15, and "...".
std::string RowTipText(std::string_view utf8);
// A row's tooltip: a line break after every 20 units, none at the end.
kit::WString WrapTip(const kit::WString& text);

// "2010-03-02" and "07:05:09".
std::string DueDateText(const kit::Time& t);
std::string DueTimeText(const kit::Time& t);

// The reminder text box's limit of 30 counted characters, applied after every change.
class TipLimit {
public:
    // The text the box should hold after this change (the same text when nothing is cut).
    // Above the limit the text goes back to at most as many bytes as it had when its count last
    // stood at exactly 30 (none if it never did), on a character boundary and within the limit.
    std::string Apply(const std::string& text);
    // "(n/30)" for the text last given to Apply.
    std::string Counter() const;

private:
    size_t cutLength = 0;
    int count = 0;
};

}  // namespace lobby
