#pragma once
// Rich text from QTF markup: paragraphs of formatted runs, laid out to a width at a zoom and
// painted. The subset: [format text] blocks (an unclosed block ends with the text), faces
// A R C G S and !name!, sizes 0-9 and +N (dots, 600 per inch), * / _ (bold, italic, underline),
// = < > # alignment, aN bN (space before and after, dots), @(r.g.b) or @digit ink,
// ^url^ links, & paragraphs and ` before a character that stands for itself.
#include <memory>
#include <vector>
#include "kit/core/Color.h"
#include "kit/core/Geom.h"
#include "kit/core/String.h"
#include "kit/draw/Font.h"

namespace kit {

class Draw;

struct RichFormat {
    Font font;             // face and style; the height is in heightdots
    int heightdots = 100;
    Color ink;             // Null: the system text colour
    String link;
    int align = 1;         // ALIGN_LEFT, ALIGN_CENTER, ALIGN_RIGHT, ALIGN_JUSTIFY
    int before = 0, after = 0;   // dots
    bool operator==(const RichFormat&) const = default;
};

struct RichRun {
    RichFormat format;
    String text;           // UTF-8
};

struct RichPara {
    std::vector<RichRun> runs;
    int align = 1;
    int before = 0, after = 0;
};

class RichText {
public:
    RichText() = default;
    explicit RichText(const String& qtf) { SetQtf(qtf); }
    void SetQtf(const String& qtf);
    const std::vector<RichPara>& GetParas() const { return paras; }
    int GetParaCount() const { return int(paras.size()); }
    bool IsEmpty() const;
    String GetPlainText() const;   // paragraphs joined with '\n'

    // The width of the widest paragraph unwrapped, and the height laid out at cx.
    int GetWidth(Zoom z) const;
    int GetHeight(Zoom z, int cx) const;
    void Paint(Draw& w, int x, int y, int cx, Zoom z, Color default_ink = Null) const;
    // The link under p (relative to the painted origin), empty for none.
    String GetLinkAt(Point p, Zoom z, int cx) const;

    struct Piece {
        Rect rect;         // relative to the text's origin
        int baseline = 0;  // y of the baseline
        const RichFormat* format = nullptr;
        String text;
    };
    // The laid-out pieces (cached for the last zoom and width).
    const std::vector<Piece>& Layout(Zoom z, int cx) const;

private:
    std::vector<RichPara> paras;
    mutable std::vector<Piece> pieces;
    mutable Zoom layout_zoom{0, 0};
    mutable int layout_cx = -1;
    mutable int layout_cy = 0;
};

RichText ParseQTF(const String& qtf);
// The kit's standard zoom for rich text on screen: 96 pixels per 600 dots.
Zoom GetRichTextStdScreenZoom();
// Outside text made safe to put into QTF: every character with a meaning in the markup is
// escaped, line breaks become paragraphs.
String DeQtf(const String& text);

}  // namespace kit
