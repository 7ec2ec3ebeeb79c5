#include "ctrls/text/SmartLabel.h"
#include <algorithm>
#include "kit/draw/Draw.h"

namespace ctrls {

namespace {

// How many characters from pos fit width, each character's width added in turn.
int FittingCount(const kit::WString& text, int pos, int width, const std::function<int(char16_t)>& widthOf) {
    int used = 0, n = 0;
    for (int i = pos; i < text.GetLength(); ++i, ++n) {
        used += widthOf(text[i]);
        if (used > width) break;
    }
    return n;
}

kit::WString Shortened(const kit::WString& text, int pos, int n) {
    return text.Mid(pos, std::max(n - 2, 0)) + u"...";
}

}  // namespace

SmartLabel::SmartLabel() : font(kit::StdFont()), ink(kit::Black()) {
    Transparent();
    NoWantFocus();
    IgnoreMouse();
}

void SmartLabel::SetText(const kit::Value& v) {
    text = kit::ToUtf16(v.ToString());
    Refresh();
}

std::vector<kit::WString> SmartLabel::BuildLines(const kit::WString& text, bool multiline, int width, int height,
                                                 int lineHeight, const std::function<int(char16_t)>& widthOf) {
    std::vector<kit::WString> out;
    int len = text.GetLength();
    if (!multiline) {
        int n = FittingCount(text, 0, width, widthOf);
        out.push_back(n < len ? Shortened(text, 0, n) : text);
        return out;
    }
    int count = lineHeight > 0 ? height / lineHeight : 0;
    int pos = 0;
    for (int i = 0; i + 1 < count; ++i) {
        int n = FittingCount(text, pos, width, widthOf);
        out.push_back(text.Mid(pos, n));
        pos += n;
    }
    if (count > 0) {
        int n = FittingCount(text, pos, width, widthOf);
        out.push_back(pos + n < len ? Shortened(text, pos, n) : text.Mid(std::min(pos, len)));
    }
    return out;
}

void SmartLabel::Paint(kit::Draw& w) {
    kit::Size sz = GetSize();
    int fh = font.GetCy();
    kit::Font f = font;
    lines = BuildLines(text, multiline, sz.cx, sz.cy, fh, [&](char16_t c) { return f.GetWidth(c); });
    int y = 1;
    for (const kit::WString& line : lines) {
        int x = 3;
        if (alignment == ALIGN_CENTER) x = (sz.cx - kit::GetTextSize(line, font).cx) / 2;
        w.DrawText(x, y, line, font, ink);
        y += fh;
    }
}

}  // namespace ctrls
