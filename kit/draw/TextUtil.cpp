/*
 * Measures and draws text with line ends, tabs, access keys and ellipses on top of GetTextSize and
 * DrawText. GetTLTextSize and DrawTLText both split through BreakLines, and LineWidth and DrawLine
 * advance tabs by the same arithmetic; change one of such a pair and measured and drawn text no
 * longer agree. The label functions strip the '&' marks with ExtractAccessKey and pass the rest
 * on. Positions within a text are byte offsets into UTF-8, widths are pixels.
 */
#include "kit/draw/TextUtil.h"
#include <vector>
#include "kit/core/WString.h"
#include "kit/draw/WrapParagraph.h"

namespace kit {
namespace {

// Byte length of the UTF-8 sequence starting at s[i] (1 for malformed bytes).
int Utf8Len(const String& s, int i) {
    unsigned char c = static_cast<unsigned char>(s[size_t(i)]);
    // The lead byte's top bits give the length: 0xE6 >> 4 is 14, so three bytes.
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the text is shortened to the bytes that are there, so
    // callers never step past the end.
    return std::min(n, s.GetLength() - i);
}

int CodePointAt(const String& s, int i, int len) {
    std::u32string u = ToUtf32(std::string_view(s).substr(size_t(i), size_t(len)));
    return u.empty() ? 0xfffd : int(u[0]);
}

// At least 4, because callers divide by it.
int TabWidth(Font font) { return 4 * std::max(font.GetWidth('x'), 1); }

// Width of one line with tabs expanded.
int LineWidth(const String& line, Font font) {
    int tab = TabWidth(font), x = 0, from = 0;
    // Runs one step past the last byte, so that the end of the line closes the last part as a tab
    // would.
    for (int i = 0; i <= line.GetLength(); i++) {
        if (i == line.GetLength() || line[size_t(i)] == '\t') {
            x += GetTextSize(line.Mid(from, i - from), font).cx;
            // A tab always advances: with stops every 28 pixels, x = 10 goes to 28 and x = 28 goes
            // to 56.
            if (i < line.GetLength()) x = (x / tab + 1) * tab;
            from = i + 1;
        }
    }
    return x;
}

// The text's lines after breaking at '\n' and wrapping at cx.
std::vector<String> BreakLines(const String& text, Font font, int cx) {
    std::vector<String> lines;
    int from = 0;
    for (int i = 0; i <= text.GetLength(); i++) {
        if (i < text.GetLength() && text[size_t(i)] != '\n') continue;
        String line = text.Mid(from, i - from);
        // Takes "\r\n" as one line end.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        from = i + 1;
        // An empty line stays one line at any cx, even a negative one. INT_MAX means no wrapping
        // and skips the measuring.
        if (cx == INT_MAX || line.empty() || LineWidth(line, font) <= cx) {
            lines.push_back(std::move(line));
            continue;
        }
        for (String& part : WrapParagraph(line, font, cx, TabWidth(font))) lines.push_back(std::move(part));
    }
    return lines;
}

void DrawLine(Draw& w, int x, int y, const String& line, Font font, Color ink, int accesskey) {
    int tab = TabWidth(font), dx = 0, from = 0;
    for (int i = 0; i <= line.GetLength(); i++) {
        if (i < line.GetLength() && line[size_t(i)] != '\t') continue;
        String part = line.Mid(from, i - from);
        w.DrawText(x + dx, y, part, font, ink);
        if (accesskey) {
            // Underline the first occurrence of the access key (either case).
            for (int j = 0; j < part.GetLength(); j += Utf8Len(part, j)) {
                int len = Utf8Len(part, j);
                int ch = CodePointAt(part, j, len);
                if (ch < 128 ? std::toupper(ch) == std::toupper(accesskey) : ch == accesskey) {
                    // The start is the width of the whole prefix, not a sum over characters, so
                    // kerning and shaping before the key are counted.
                    int ux = x + dx + GetTextSize(part.Left(j), font).cx;
                    int uw = GetTextSize(part.Mid(j, len), font).cx;
                    w.DrawRect(ux, y + font.GetAscent() + 1, uw, 1, ink);
                    // Stops the search in the parts behind later tabs of this line.
                    accesskey = 0;
                    break;
                }
            }
        }
        dx += GetTextSize(part, font).cx;
        if (i < line.GetLength()) dx = (dx / tab + 1) * tab;
        from = i + 1;
    }
}

}  // namespace

// Adds up single character advances and stops at the first that passes cx: with advances of 7 and
// cx = 20, 14 fits and 21 does not, so two characters are returned.
int FitTextBytes(const String& text, int cx, Font font) {
    int x = 0, fit = 0;
    for (int i = 0; i < text.GetLength();) {
        int len = Utf8Len(text, i);
        x += font.GetWidth(CodePointAt(text, i, len));
        if (x > cx) break;
        i += len;
        fit = i;
    }
    return fit;
}

void DrawTextEllipsis(Draw& w, int x, int y, int cx, const String& text0, const String& ellipsis, Font font, Color ink,
                      int n) {
    String text = n >= 0 && n < text0.GetLength() ? text0.Left(n) : text0;
    if (GetTextSize(text, font).cx <= cx) {
        w.DrawText(x, y, text, font, ink);
        return;
    }
    int ew = ellipsis.empty() ? 0 : GetTextSize(ellipsis, font).cx;
    // If the ellipsis is wider than cx the room left is negative, no text fits and the ellipsis is
    // drawn alone.
    int fit = FitTextBytes(text, cx - ew, font);
    String shown = text.Left(fit);
    w.DrawText(x, y, shown, font, ink);
    if (!ellipsis.empty()) w.DrawText(x + GetTextSize(shown, font).cx, y, ellipsis, font, ink);
}

Size GetTLTextSize(const String& text, Font font, int cx) {
    std::vector<String> lines = BreakLines(text, font, cx);
    int width = 0;
    for (const String& l : lines) width = std::max(width, LineWidth(l, font));
    // Empty lines count towards the height too.
    return Size(width, int(lines.size()) * font.GetCy());
}

void DrawTLText(Draw& w, int x, int y, int cx, const String& text, Font font, Color ink, int accesskey) {
    int cy = font.GetCy();
    for (const String& line : BreakLines(text, font, cx)) {
        DrawLine(w, x, y, line, font, ink, accesskey);
        y += cy;
    }
}

// "A&&B &C" becomes "A&B C" with the key 'C'. An '&' at the very end is kept as text.
String ExtractAccessKey(const String& label, int& accesskey) {
    accesskey = 0;
    String out;
    for (size_t i = 0; i < label.size(); i++) {
        if (label[i] == '&' && i + 1 < label.size()) {
            if (label[i + 1] == '&') {
                out += '&';
                i++;
                continue;
            }
            if (!accesskey) accesskey = std::toupper(static_cast<unsigned char>(label[i + 1]));
            // Drops only the '&'; the next round appends the character after it. Later marks
            // vanish too but leave the first key in place.
            continue;
        }
        out += label[i];
    }
    return out;
}

Size GetSmartTextSize(const String& text, Font font, int cx) {
    int key;
    return GetTLTextSize(ExtractAccessKey(text, key), font, cx);
}

void DrawSmartText(Draw& w, int x, int y, int cx, const String& text, Font font, Color ink, int accesskey) {
    int key;
    String shown = ExtractAccessKey(text, key);
    // A key given by the caller takes precedence over the label's own.
    DrawTLText(w, x, y, cx, shown, font, ink, accesskey ? accesskey : key);
}

}  // namespace kit
