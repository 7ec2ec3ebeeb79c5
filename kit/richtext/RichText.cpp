#include "kit/richtext/RichText.h"
#include <algorithm>
#include "kit/ctrls/Align.h"
#include "kit/draw/Draw.h"
#include "kit/draw/SColor.h"

namespace kit {

namespace {
constexpr int kSizeDots[10] = {50, 67, 84, 100, 134, 167, 200, 234, 300, 400};
constexpr int kMaxDots = 6000;     // one inch: larger heights are clamped
constexpr int kMaxSpacing = 6000;

int Utf8Len(unsigned char c) { return c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4; }

class Parser {
public:
    explicit Parser(const String& s) : s(s) {}

    std::vector<RichPara> Run() {
        paras.emplace_back();
        while (i < s.GetLength()) {
            char c = s[i];
            if (c == '[') {
                ++i;
                stack.push_back(fmt);
                ReadFormat();
            } else if (c == ']') {
                ++i;
                if (!stack.empty()) {
                    fmt = stack.back();
                    stack.pop_back();
                }
            } else if (c == '&') {
                ++i;
                EndPara();
            } else if (c == '`') {
                ++i;
                if (i < s.GetLength()) Char();
            } else if (c == '\r' || c == '\n') {
                ++i;
            } else {
                Char();
            }
        }
        if (paras.size() > 1 && paras.back().runs.empty()) paras.pop_back();   // a closing '&'
        else FixPara(paras.back());
        return std::move(paras);
    }

private:
    int Number(int max) {
        long long n = 0;
        while (i < s.GetLength() && s[i] >= '0' && s[i] <= '9') {
            n = std::min<long long>(n * 10 + (s[i] - '0'), max);
            ++i;
        }
        return int(n);
    }
    String Until(char end) {
        int e = s.Find(end, i);
        if (e < 0) e = s.GetLength();
        String r = s.Mid(i, e - i);
        i = std::min(e + 1, s.GetLength());
        return r;
    }
    void ReadColor() {
        if (i < s.GetLength() && s[i] == '(') {
            ++i;
            int rgb[3] = {0, 0, 0};
            for (int k = 0; k < 3 && i < s.GetLength(); ++k) {
                rgb[k] = Number(255);
                if (i < s.GetLength() && (s[i] == '.' || s[i] == ',')) ++i;
            }
            if (i < s.GetLength() && s[i] == ')') ++i;
            fmt.ink = Color(rgb[0], rgb[1], rgb[2]);
        } else if (i < s.GetLength() && s[i] >= '0' && s[i] <= '9') {
            static const Color idx[10] = {Black(), Gray(), Red(), Green(), Blue(), LtRed(), LtGreen(), LtBlue(), Yellow(), White()};
            fmt.ink = idx[s[i++] - '0'];
        }
    }
    // Format letters up to the blank that starts the text (or the closing bracket).
    void ReadFormat() {
        while (i < s.GetLength()) {
            char c = s[i++];
            switch (c) {
            case ' ': return;
            case ']':
                --i;
                return;
            case '*': fmt.font.Bold(); break;
            case '/': fmt.font.Italic(); break;
            case '_': fmt.font.Underline(); break;
            case '-': fmt.font.NoBold().NoItalic().NoUnderline(); break;
            case 'A': fmt.font.Face(Font::SANSSERIF); break;
            case 'R': fmt.font.Face(Font::SERIF); break;
            case 'C': fmt.font.Face(Font::MONOSPACE); break;
            case 'G': case 'S': fmt.font.Face(Font::STDFONT); break;
            case '!': {
                String name = Until('!');
                if (!name.IsEmpty()) fmt.font.FaceName(name);
                break;
            }
            case '+': fmt.heightdots = std::max(1, Number(kMaxDots)); break;
            case '@': ReadColor(); break;
            case '=': fmt.align = ALIGN_CENTER; break;
            case '<': fmt.align = ALIGN_LEFT; break;
            case '>': fmt.align = ALIGN_RIGHT; break;
            case '#': fmt.align = ALIGN_JUSTIFY; break;
            case 'a': fmt.before = Number(kMaxSpacing); break;
            case 'b': fmt.after = Number(kMaxSpacing); break;
            case 'l': case 'r': case 'i': Number(kMaxSpacing); break;
            case '^': fmt.link = Until('^'); break;
            default:
                if (c >= '0' && c <= '9') fmt.heightdots = kSizeDots[c - '0'];
                break;   // ';' and unknown letters mean nothing
            }
        }
    }
    void Char() {
        int n = std::min(Utf8Len((unsigned char)s[i]), s.GetLength() - i);
        RichPara& p = paras.back();
        if (p.runs.empty()) {
            p.align = fmt.align;
            p.before = fmt.before;
            p.after = fmt.after;
        }
        if (p.runs.empty() || !(p.runs.back().format == fmt)) p.runs.push_back({fmt, String()});
        p.runs.back().text.Cat(std::string_view(s.data() + i, size_t(n)));
        i += n;
    }
    void FixPara(RichPara& p) {
        if (p.runs.empty()) {   // an empty paragraph keeps the format it ended in
            p.align = fmt.align;
            p.before = fmt.before;
            p.after = fmt.after;
            p.runs.push_back({fmt, String()});
        }
    }
    void EndPara() {
        FixPara(paras.back());
        paras.emplace_back();
    }

    const String& s;
    int i = 0;
    RichFormat fmt;
    std::vector<RichFormat> stack;
    std::vector<RichPara> paras;
};

bool IsCJK(unsigned cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

unsigned CodePoint(const String& s, int i) {
    unsigned char c = s[i];
    int n = std::min(Utf8Len(c), s.GetLength() - i);
    unsigned cp = n == 1 ? c : c & (0xFF >> (n + 1));
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
    return cp;
}

// Breakable units of a run: a word with its trailing blanks, or one CJK character.
std::vector<String> Units(const String& t) {
    std::vector<String> u;
    String cur;
    for (int i = 0; i < t.GetLength();) {
        int n = std::min(Utf8Len((unsigned char)t[i]), t.GetLength() - i);
        unsigned cp = CodePoint(t, i);
        String ch = t.Mid(i, n);
        i += n;
        if (IsCJK(cp)) {
            if (!cur.IsEmpty()) u.push_back(cur), cur.clear();
            u.push_back(ch);
        } else if (ch == " ") {
            cur.Cat(' ');
            u.push_back(cur);
            cur.clear();
        } else {
            if (!cur.IsEmpty() && cur[cur.GetLength() - 1] == ' ') u.push_back(cur), cur.clear();
            cur.Cat(ch);
        }
    }
    if (!cur.IsEmpty()) u.push_back(cur);
    return u;
}

Font ZoomedFont(const RichFormat& f, Zoom z) {
    Font font = f.font;
    return font.Height(std::max(1, f.heightdots * z));
}
}  // namespace

void RichText::SetQtf(const String& qtf) {
    paras = Parser(qtf).Run();
    layout_cx = -1;
    pieces.clear();
}

RichText ParseQTF(const String& qtf) { return RichText(qtf); }

Zoom GetRichTextStdScreenZoom() { return Zoom(96, 600); }

bool RichText::IsEmpty() const {
    for (const RichPara& p : paras)
        for (const RichRun& r : p.runs)
            if (!r.text.IsEmpty()) return false;
    return true;
}

String RichText::GetPlainText() const {
    String out;
    for (size_t i = 0; i < paras.size(); ++i) {
        if (i) out.Cat('\n');
        for (const RichRun& r : paras[i].runs) out.Cat(r.text);
    }
    return out;
}

int RichText::GetWidth(Zoom z) const {
    int cx = 0;
    for (const RichPara& p : paras) {
        int w = 0;
        for (const RichRun& r : p.runs) w += GetTextSize(r.text, ZoomedFont(r.format, z)).cx;
        cx = std::max(cx, w);
    }
    return cx;
}

const std::vector<RichText::Piece>& RichText::Layout(Zoom z, int cx) const {
    if (layout_cx == cx && layout_zoom == z) return pieces;
    layout_cx = cx;
    layout_zoom = z;
    pieces.clear();
    int y = 0;
    for (const RichPara& p : paras) {
        y += p.before * z;
        std::vector<Piece> line;
        int x = 0;
        // An empty line (an empty paragraph) is as high as the font it ends in.
        Font last = ZoomedFont(p.runs.empty() ? RichFormat() : p.runs.back().format, z);
        auto flush = [&] {
            int ascent = 0, descent = 0;
            for (const Piece& q : line) {
                Font f = ZoomedFont(*q.format, z);
                ascent = std::max(ascent, f.GetAscent());
                descent = std::max(descent, f.GetDescent());
            }
            if (line.empty()) {
                ascent = last.GetAscent();
                descent = last.GetDescent();
            }
            int shift = p.align == ALIGN_CENTER ? (cx - x) / 2 : p.align == ALIGN_RIGHT ? cx - x : 0;
            shift = std::max(0, shift);
            for (Piece& q : line) {
                q.rect.Offset(shift, 0);
                q.baseline = y + ascent;
                pieces.push_back(q);
            }
            y += ascent + descent;
            line.clear();
            x = 0;
        };
        for (const RichRun& r : p.runs) {
            Font f = ZoomedFont(r.format, z);
            for (const String& u : Units(r.text)) {
                int w = GetTextSize(u, f).cx;
                if (x > 0 && x + w > cx) flush();
                if (!line.empty() && line.back().format == &r.format && line.back().rect.right == x) {
                    line.back().text.Cat(u);
                    line.back().rect.right += w;
                } else {
                    Piece q;
                    q.format = &r.format;
                    q.text = u;
                    q.rect = Rect(x, 0, x + w, 0);
                    line.push_back(q);
                }
                x += w;
            }
        }
        flush();
        y += p.after * z;
    }
    // Pieces sit on their line's baseline.
    for (Piece& q : pieces) {
        Font f = ZoomedFont(*q.format, z);
        q.rect.top = q.baseline - f.GetAscent();
        q.rect.bottom = q.baseline + f.GetDescent();
    }
    layout_cy = y;
    return pieces;
}

int RichText::GetHeight(Zoom z, int cx) const {
    Layout(z, cx);
    return layout_cy;
}

void RichText::Paint(Draw& w, int x, int y, int cx, Zoom z, Color default_ink) const {
    Color ink0 = IsNull(default_ink) ? SColorText() : default_ink;
    for (const Piece& q : Layout(z, cx)) {
        Font f = ZoomedFont(*q.format, z);
        if (!q.format->link.IsEmpty()) f.Underline();
        Color ink = IsNull(q.format->ink) ? ink0 : q.format->ink;
        w.DrawText(x + q.rect.left, y + q.rect.top, q.text, f, ink);
    }
}

String RichText::GetLinkAt(Point p, Zoom z, int cx) const {
    for (const Piece& q : Layout(z, cx))
        if (q.rect.Contains(p)) return q.format->link;
    return String();
}

String DeQtf(const String& text) {
    String out;
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') {
            out.Cat('&');
            continue;
        }
        if (std::string_view("`[]{}&^@\\#$*_|~=<>/!+-;:").find(c) != std::string_view::npos) out.Cat('`');
        out.Cat(c);
    }
    return out;
}

}  // namespace kit
