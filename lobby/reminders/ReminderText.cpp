#include "lobby/reminders/ReminderText.h"

#include <algorithm>
#include <cstdio>

namespace lobby {
namespace {

int UnitWeight(char16_t unit) { return unit <= 127 ? 1 : 2; }

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// The units [0, end) with end moved back off the middle of a surrogate pair.
size_t PairSafe(std::u16string_view text, size_t end) {
    if (end > 0 && end < text.size() && IsHighSurrogate(text[end - 1])) --end;
    return end;
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

void DropLastChar(std::string& s) {
    while (!s.empty() && IsContinuation(s.back())) s.pop_back();
    if (!s.empty()) s.pop_back();
}

std::string Format(const char* format, int a, int b, int c, int d, int e, int f = -1) {
    char buffer[48];
    if (f < 0) std::snprintf(buffer, sizeof buffer, format, a, b, c, d, e);
    else std::snprintf(buffer, sizeof buffer, format, a, b, c, d, e, f);
    return buffer;
}

}  // namespace

int TipWeight(std::u16string_view text) {
    int weight = 0;
    for (char16_t unit : text) weight += UnitWeight(unit);
    return weight;
}

int TipCharCount(std::string_view utf8) { return (TipWeight(kit::ToUtf16(utf8)) + 1) / 2; }

std::string RowTipText(std::string_view utf8) {
    kit::WString text = kit::ToUtf16(utf8);
    int weight = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        weight += UnitWeight(text[i]);
        if (weight > kRowTipWeight) return kit::FromUtf16(std::u16string_view(text).substr(0, PairSafe(text, i))) + "...";
    }
    return std::string(utf8);
}

kit::WString WrapTip(const kit::WString& text) {
    std::u16string_view rest(text);
    kit::WString wrapped;
    while (rest.size() > size_t(kTipLineUnits)) {
        size_t line = PairSafe(rest, kTipLineUnits);
        wrapped.append(rest.substr(0, line));
        wrapped.push_back(u'\n');
        rest.remove_prefix(line);
    }
    wrapped.append(rest);
    return wrapped;
}

std::string DueDateText(const kit::Time& t) {
    return Format("%d-%d%d-%d%d", t.year, t.month / 10, t.month % 10, t.day / 10, t.day % 10);
}

std::string DueTimeText(const kit::Time& t) {
    return Format("%d%d:%d%d:%d%d", t.hour / 10, t.hour % 10, t.minute / 10, t.minute % 10, t.second / 10,
                  t.second % 10);
}

std::string TipLimit::Apply(const std::string& text) {
    count = TipCharCount(text);
    if (count == kMaxTipChars) cutLength = text.size();
    if (count <= kMaxTipChars) return text;
    size_t end = std::min(cutLength, text.size());
    while (end > 0 && end < text.size() && IsContinuation(text[end])) --end;
    std::string cut = text.substr(0, end);
    while (TipCharCount(cut) > kMaxTipChars) DropLastChar(cut);
    count = kMaxTipChars;
    return cut;
}

std::string TipLimit::Counter() const { return "(" + std::to_string(count) + "/30)"; }

}  // namespace lobby
