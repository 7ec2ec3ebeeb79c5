/*
 * Wraps one paragraph from a single layout of its whole text. Measure collects each character's
 * byte offset, advance and break attributes, and WrapParagraph walks over them greedily, filling a
 * line until a character passes the limit and then going back to the last allowed break. No
 * candidate line is laid out on its own, so long texts stay cheap. The three vectors of Characters
 * share one character index, and widths are in Pango units, 1024 to the pixel.
 */
#include "kit/draw/WrapParagraph.h"

#include <algorithm>

#include "kit/core/WString.h"
#include "kit/draw/PangoFont.h"

namespace kit {
namespace {

// Per character of a paragraph: where it starts, how far it advances, where it may break.
struct Characters {
    std::vector<int> start;            // byte offsets, then the text's length
    std::vector<int> width;            // Pango units
    std::vector<PangoLogAttr> attrs;   // one more than characters: the text's end

    int Count() const { return int(width.size()); }
};

std::vector<int> CharacterStarts(const String& text) {
    std::vector<int> start;
    const char* begin = text.data();
    const char* end = begin + text.GetLength();
    // Steps by the lead byte without checking it, so the text must be valid UTF-8. "a中" gives 0, 1
    // and the closing 4.
    for (const char* p = begin; p < end; p = g_utf8_next_char(p)) start.push_back(int(p - begin));
    start.push_back(text.GetLength());
    return start;
}

// Each character's share of its glyph run's advance (a cluster's advance is shared out), from one
// layout of the whole text.
std::vector<int> CharacterWidths(const String& text, const Font& font, const std::vector<int>& start) {
    int count = int(start.size()) - 1;
    std::vector<int> width(size_t(count), 0);
    // Turns a byte offset into a character index. Only offsets where a character starts hold a
    // meaningful entry, and Pango's items begin at such offsets.
    std::vector<int> characterAt(size_t(text.GetLength()) + 1, 0);
    for (int i = 0; i < count; ++i) characterAt[size_t(start[size_t(i)])] = i;
    PangoLayout* layout = NewTextLayout(font, text.data(), text.GetLength());
    const char* laid = pango_layout_get_text(layout);  // the same bytes, unless a NUL ends it early
    std::vector<int> share;
    for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
        for (GSList* r = static_cast<PangoLayoutLine*>(l->data)->runs; r; r = r->next) {
            auto* run = static_cast<PangoGlyphItem*>(r->data);
            const PangoItem* item = run->item;
            // Characters of a skipped run keep a width of 0.
            if (item->offset < 0 || item->offset + item->length > text.GetLength()) continue;
            // Runs come in visual order, which differs from text order in right-to-left text, so
            // each is placed by its own offset and not by a running count.
            int first = characterAt[size_t(item->offset)];
            if (first + item->num_chars > count) continue;
            share.assign(size_t(item->num_chars), 0);
            pango_glyph_string_get_logical_widths(run->glyphs, laid + item->offset, item->length,
                                                  item->analysis.level, share.data());
            std::copy(share.begin(), share.end(), width.begin() + first);
        }
    }
    g_object_unref(layout);
    return width;
}

Characters Measure(const String& text, const Font& font) {
    Characters c;
    c.start = CharacterStarts(text);
    c.width = CharacterWidths(text, font, c.start);
    // Pango wants one attribute more than there are characters, which is just the length of start.
    c.attrs.resize(c.start.size());
    pango_get_log_attrs(text.data(), text.GetLength(), -1, pango_language_get_default(), c.attrs.data(),
                        int(c.attrs.size()));
    return c;
}

// Moves at least one character on and returns the count when no further position exists.
int NextCursorPosition(const Characters& c, int from) {
    int i = from + 1;
    while (i < c.Count() && !c.attrs[size_t(i)].is_cursor_position) ++i;
    return i;
}

}  // namespace

std::vector<String> WrapParagraph(const String& paragraph, const Font& font, int cx, int tabWidth) {
    // Malformed bytes are replaced before anything is measured, so the returned lines hold the
    // replaced text.
    const String text = CheckUtf8(paragraph) ? paragraph : FromUtf32(ToUtf32(paragraph));
    const Characters c = Measure(text, font);
    // Computed in 64 bits, because a large cx times 1024 would overflow an int. The tab width is
    // at least one pixel, as it is a divisor below.
    const long long limit = (long long)cx * PANGO_SCALE, tab = std::max(tabWidth, 1) * (long long)PANGO_SCALE;
    auto slice = [&](int from, int to) { return text.Mid(c.start[size_t(from)], c.start[size_t(to)] - c.start[size_t(from)]); };
    std::vector<String> lines;
    int s = 0;
    for (;;) {
        long long x = 0;
        bool inked = false;  // a character other than a blank since s
        int lastBreak = -1, lastCursor = -1;
        int i = s;
        for (; i < c.Count(); ++i) {
            const PangoLogAttr& a = c.attrs[size_t(i)];
            // Requiring ink keeps leading blanks from becoming a line of their own that would be
            // trimmed to nothing.
            if (i > s && a.is_line_break && inked) lastBreak = i;
            if (i > s && a.is_cursor_position) lastCursor = i;
            long long next = text[size_t(c.start[size_t(i)])] == '\t' ? (x / tab + 1) * tab : x + c.width[size_t(i)];
            if (!a.is_white && next > limit) break;  // blanks may hang past the end
            inked |= !a.is_white;
            x = next;
        }
        // The rest fits. An empty paragraph ends here at once and yields one empty line.
        if (i == c.Count()) {
            lines.push_back(slice(s, i));
            return lines;
        }
        if (lastBreak > s) {
            int end = lastBreak;
            while (end > s && c.attrs[size_t(end - 1)].is_white) --end;
            lines.push_back(slice(s, end));
            // The next line starts at the break, not at the trimmed end, so the blanks dropped
            // there do not come back.
            s = lastBreak;
        } else {
            // With no allowed break the line is cut at the last cursor position, which keeps a
            // character and its marks together. If not even the first cluster fits it is taken
            // anyway, so s always advances and the loop ends.
            int cut = lastCursor > s ? lastCursor : NextCursorPosition(c, s);
            lines.push_back(slice(s, cut));
            s = cut;
            // When the forced cut reaches the end of the text, another round would add an empty
            // line.
            if (s == c.Count()) return lines;
        }
    }
}

}  // namespace kit
