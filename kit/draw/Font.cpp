/*
 * Turns fonts into Pango descriptions and layouts and measures text with them. A face index leads
 * through one shared, mutex-guarded table to a family name, and a second guarded slot holds the
 * standard font, whose height serves fonts that have none of their own. The measuring context,
 * font metrics and text widths are kept per thread and need no lock. GetTextSize goes through
 * TextWidths, which measures with ShapedLine where the text fits it and with a full Pango layout
 * otherwise.
 */
#include "kit/draw/Font.h"
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>
#include "kit/draw/PangoFont.h"
#include "kit/draw/ShapedLine.h"

namespace kit {
namespace {

constexpr int kDefaultStdHeight = 12;
constexpr const char* kCjkFamily = "WenQuanYi Zen Hei";

String FamilyOfFace(const String& name);

// The face names by index, each with the family it resolves to (worked out once, when added).
struct FaceTable {
    // Guards both vectors, which grow together so that one index serves both. Entries are only
    // appended, so an index held by a Font stays valid.
    std::mutex mutex;
    std::vector<String> names;
    std::vector<String> families;

    FaceTable() {
        // These take indexes 0 to 3, and GetFamily uses a font's face as the index, so the order
        // must match the face constants of Font.
        for (const char* name : {"sans-serif", "serif", "sans-serif", "monospace"}) Add(name);
    }
    // Call with the mutex held (or before the table is shared).
    int Add(const String& name) {
        names.push_back(name);
        families.push_back(FamilyOfFace(name));
        return int(names.size()) - 1;
    }
};

FaceTable& Faces() {
    static FaceTable t;
    return t;
}

// The height is kept beside the font so that Font::GetHeight can read it under the lock without
// calling itself on the stored font. SetStdFont keeps the two equal.
struct StdFontSlot {
    std::mutex mutex;
    Font font = Font(Font::STDFONT, kDefaultStdHeight);
    int height = kDefaultStdHeight;
};

StdFontSlot& StdSlot() {
    static StdFontSlot s;
    return s;
}

// Faces of the Chinese, Japanese and Korean systems that are not installed here.
bool IsCjkFaceName(const String& name) {
    static const char* const known[] = {"SimSun", "NSimSun", "SimHei", "Microsoft YaHei", "KaiTi", "FangSong",
                                        "MingLiU", "PMingLiU", "MS Gothic", "MS PGothic", "MS UI Gothic",
                                        "MS Mincho", "Meiryo", "Gulim", "Dotum", "Batang", "Malgun Gothic"};
    // Case is ignored, so "simsun" matches "SimSun".
    for (const char* k : known)
        if (ToLower(name) == ToLower(k)) return true;
    for (unsigned char c : name)
        if (c >= 0x80) return true;   // a non-Latin name: a face of a CJK system
    return false;
}

// An empty name gives the generic sans-serif and a CJK face gives the one CJK family; other names
// are passed to Pango as they are.
String FamilyOfFace(const String& name) {
    if (name.empty()) return "sans-serif";
    return IsCjkFaceName(name) ? String(kCjkFamily) : name;
}

// This thread's context for measuring (Pango objects are not shared between threads).
PangoContext* MeasureContext() {
    struct Holder {
        PangoContext* context = nullptr;
        // Runs when the thread ends and drops that thread's context.
        ~Holder() { if (context) g_object_unref(context); }
    };
    thread_local Holder h;
    if (!h.context) {
        // The default font map belongs to Pango, so it is not released here, unlike the context
        // created from it.
        PangoFontMap* map = pango_cairo_font_map_get_default();
        h.context = pango_font_map_create_context(map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
        pango_cairo_context_set_font_options(h.context, options);
        cairo_font_options_destroy(options);
    }
    return h.context;
}

// The height is the resolved one, so after a change of the standard height a font without its own
// gets a new entry instead of old numbers. Underline and strikeout are left out because they do
// not affect these metrics.
struct MetricsKey {
    int face, height, width;
    bool bold, italic;
    bool operator==(const MetricsKey&) const = default;
};
struct MetricsKeyHash {
    size_t operator()(const MetricsKey& k) const {
        return std::hash<long long>()((long long)k.face * 1000003 + k.height * 131 + k.width * 7 + k.bold * 2 + k.italic);
    }
};
struct Metrics {
    int ascent = 0, descent = 0;
    // Pixel widths by code point, filled by Font::GetWidth as they are asked for.
    std::unordered_map<int, int> widths;
};

// The reference stays valid while later calls add entries, since an unordered_map does not move
// its elements. It belongs to the calling thread's cache and must not be handed to another thread.
Metrics& GetMetrics(const Font& f) {
    thread_local std::unordered_map<MetricsKey, Metrics, MetricsKeyHash> cache;
    MetricsKey key{f.GetFace(), f.GetHeight(), f.GetWidth(), f.IsBold(), f.IsItalic()};
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    Metrics& m = cache[key];
    PangoLayout* layout = NewTextLayout(f, "Xg", -1);
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    int baseline = pango_layout_iter_get_baseline(iter);
    pango_layout_iter_free(iter);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    m.ascent = PANGO_PIXELS(baseline);
    // Taken from the rounded total, so ascent plus descent is exactly the rounded line height.
    // With a baseline at 11.4 and a height of 14.6 this gives 11 and 4, together 15; rounding the
    // 3.2 below the baseline by itself would give 14.
    m.descent = PANGO_PIXELS(logical.height) - m.ascent;
    g_object_unref(layout);
    return m;
}

}  // namespace

// The caller frees the result with pango_font_description_free.
PangoFontDescription* NewFontDescription(const Font& f) {
    PangoFontDescription* d = pango_font_description_new();
    String family = f.GetFamily();
    pango_font_description_set_family(d, family.c_str());
    // An absolute size is in device units, so the height means pixels whatever the font resolution
    // is.
    pango_font_description_set_absolute_size(d, double(f.GetHeight()) * PANGO_SCALE);
    pango_font_description_set_weight(d, f.IsBold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, f.IsItalic() ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

// The caller owns the layout and releases it with g_object_unref. Without a context it uses this
// thread's measuring context; a negative byte count means utf8 ends with a zero byte.
PangoLayout* NewTextLayout(const Font& f, const char* utf8, int bytes, PangoContext* context) {
    PangoLayout* layout = pango_layout_new(context ? context : MeasureContext());
    PangoFontDescription* d = NewFontDescription(f);
    pango_layout_set_font_description(layout, d);
    pango_font_description_free(d);
    if (f.IsUnderline() || f.IsStrikeout()) {
        PangoAttrList* attrs = pango_attr_list_new();
        if (f.IsUnderline()) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (f.IsStrikeout()) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
        pango_layout_set_attributes(layout, attrs);
        // The layout holds its own reference to the list.
        pango_attr_list_unref(attrs);
    }
    std::string_view text(utf8, bytes < 0 ? std::strlen(utf8) : size_t(bytes));
    if (CheckUtf8(text)) {
        pango_layout_set_text(layout, text.data(), int(text.size()));
    } else {
        // Malformed bytes (or a count that cuts a character) show as U+FFFD.
        String clean = FromUtf32(ToUtf32(text));
        pango_layout_set_text(layout, clean.data(), clean.GetLength());
    }
    return layout;
}

Font& Font::FaceName(const String& name) {
    // The lookup locks the table's mutex itself and the mutex is not recursive, so it has to
    // finish before the lock below is taken.
    int i = FindFaceNameIndex(name);
    if (i < 0) {
        FaceTable& t = Faces();
        std::lock_guard lock(t.mutex);
        i = t.Add(name);
    }
    face = i;
    return *this;
}

// A font with height 0 follows the standard height as it is at the moment of the call.
int Font::GetHeight() const {
    if (height > 0) return height;
    StdFontSlot& s = StdSlot();
    std::lock_guard lock(s.mutex);
    return s.height;
}

// A negative face means the standard one, and an index beyond the table falls back to sans-serif.
String Font::GetFamily() const {
    const int index = face < 0 ? STDFONT : face;
    FaceTable& t = Faces();
    std::lock_guard lock(t.mutex);
    return size_t(index) < t.families.size() ? t.families[size_t(index)] : String("sans-serif");
}

int Font::GetFaceCount() {
    FaceTable& t = Faces();
    std::lock_guard lock(t.mutex);
    return int(t.names.size());
}

String Font::GetFaceName(int index) {
    FaceTable& t = Faces();
    std::lock_guard lock(t.mutex);
    return index >= 0 && size_t(index) < t.names.size() ? t.names[size_t(index)] : String();
}

// The match is exact, including case. Skipping index 0 makes "sans-serif" come out as 2, its own
// entry, and not as the standard face.
int Font::FindFaceNameIndex(const String& name) {
    FaceTable& t = Faces();
    std::lock_guard lock(t.mutex);
    // Generic faces are reached by index; names from STDFONT on are looked up from SERIF.
    for (size_t i = 1; i < t.names.size(); i++)
        if (t.names[i] == name) return int(i);
    return -1;
}

int Font::GetAscent() const { return GetMetrics(*this).ascent; }
int Font::GetDescent() const { return GetMetrics(*this).descent; }

int Font::GetWidth(int ch) const {
    Metrics& m = GetMetrics(*this);
    auto it = m.widths.find(ch);
    if (it != m.widths.end()) return it->second;
    String s;
    AppendUtf8(s, char32_t(ch));
    // m is still valid after this call, even if measuring adds metrics for other fonts.
    int w = GetTextSize(s, *this).cx;
    m.widths[ch] = w;
    return w;
}

Font StdFont() {
    StdFontSlot& s = StdSlot();
    std::lock_guard lock(s.mutex);
    return s.font;
}

Font StdFont(int height) { return StdFont().Height(height); }

void SetStdFont(const Font& f) {
    // GetHeight may lock the slot, so it must run before the lock below or the thread would block
    // itself.
    int h = f.GetHeight();   // 0 keeps the current standard height
    StdFontSlot& s = StdSlot();
    std::lock_guard lock(s.mutex);
    s.font = f;
    // The stored font gets an explicit height, so copies from StdFont() keep it when the standard
    // font changes later.
    s.font.Height(h);
    s.height = h;
}

int GetStdFontCy() { return StdFont().GetCy(); }

Font Serif(int height) { return Font(Font::SERIF, height); }
Font SansSerif(int height) { return Font(Font::SANSSERIF, height); }
Font Monospace(int height) { return Font(Font::MONOSPACE, height); }

// Zero bytes after the face and after the flags keep the parts apart, and the five flags have a
// fixed length, so they need no separator from the height. Face 1, height 12, bold and "ab" give
// "1", a zero byte, "1210000", a zero byte and "ab". The text comes last and may hold any bytes.
std::string TextKey(const Font& font, std::string_view utf8) {
    // The face index names the family: each index resolves to one family for good.
    std::string key = std::to_string(font.GetFace() < 0 ? int(Font::STDFONT) : font.GetFace());
    key += '\0';
    key += std::to_string(font.GetHeight());
    for (bool flag : {font.IsBold(), font.IsItalic(), font.IsUnderline(), font.IsStrikeout(), font.IsNonAntiAliased()})
        key += flag ? '1' : '0';
    key += '\0';
    key += utf8;
    return key;
}

TextWidths& TextWidths::ThisThread() {
    thread_local TextWidths widths;
    return widths;
}

int TextWidths::Width(const Font& font, std::string_view utf8) {
    // Fonts added to the font map may change what a family resolves to.
    guint serial = pango_font_map_get_serial(pango_context_get_font_map(MeasureContext()));
    if (serial != font_map_serial) {
        kept.Clear();
        font_map_serial = serial;
    }
    std::string key = TextKey(font, utf8);
    if (int* w = kept.Find(key)) return *w;
    ++measured;
    if (ShapedLine::Fits(utf8, font))   // one left-to-right line: the width of its runs
        return kept.Put(std::move(key), PANGO_PIXELS(ShapedLine::Width(MeasureContext(), font, utf8)));
    // A string_view need not end with a zero byte, so the length is passed.
    PangoLayout* layout = NewTextLayout(font, utf8.data(), int(utf8.size()));
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    // Rounds both edges and subtracts, which gives the distance between pixel positions: from 0.4
    // to 10.6 is 0 to 11, so 11, though the width of 10.2 alone would round to 10.
    return kept.Put(std::move(key), PANGO_PIXELS(logical.x + logical.width) - PANGO_PIXELS(logical.x));
}

Size GetTextSize(const String& text, Font font, int n) {
    int bytes = n < 0 || n > text.GetLength() ? text.GetLength() : n;
    // Empty text has no width but still the height of a line. The height is one line of the font
    // whatever the text holds.
    if (bytes == 0) return Size(0, font.GetCy());
    return Size(TextWidths::ThisThread().Width(font, std::string_view(text.data(), size_t(bytes))), font.GetCy());
}

Size GetTextSize(const WString& text, Font font, int n) {
    int units = n < 0 || n > text.GetLength() ? text.GetLength() : n;
    // n counts UTF-16 units, so the text is cut before it is converted; the UTF-8 result is then
    // measured whole.
    return GetTextSize(FromUtf16(std::u16string_view(text).substr(0, size_t(units))), font);
}

// Gives text such as "serif(12,bold)", with the resolved height; underline and strikeout are not
// shown.
String AsString(const Font& f) {
    String s = f.GetFaceName();
    s += '(' + AsString(f.GetHeight());
    if (f.IsBold()) s += ",bold";
    if (f.IsItalic()) s += ",italic";
    return s + ')';
}

}  // namespace kit
