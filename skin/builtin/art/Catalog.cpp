// The pictures of the built-in skin and of the lobby's own image lists. Sizes follow the
// controls that show them (a 27-pixel tool button gets a 27-pixel picture); pictures that
// stretch carry nine-part hot spots.
#include "Catalog.h"
#include <cairo.h>
#include <cmath>
#include "Families.h"

namespace art {

// The width alone sets the scale, so the canvas has to be square. At 64 pixels the corner radius
// is 14.08, the glyph 51.2 and the stroke 4; at 16 pixels the stroke is 16 / 16 = 1, which is also
// the floor that max keeps for smaller sizes.
void Emblem(Canvas& cv, bool gray) {
    double s = cv.W();
    Rgb top = gray ? Rgb(170, 176, 184) : pal::kBrandLight;
    Rgb bottom = gray ? Rgb(128, 134, 142) : pal::kBrandDark;
    cv.RoundRect(0, 0, s, s, s * 0.22);
    cv.FillVGradient(top, bottom, 0, s);
    DrawGlyph(cv, G::Logo, s / 2, s / 2, s * 0.8, Rgb(255, 255, 255), std::max(1.0, s / 16));
}

namespace {

using Draw = std::function<void(Canvas&)>;
using StateDraw = std::function<void(Canvas&, State)>;

// Collects pictures as list, name, size and a drawing function; nothing is drawn while the list is
// being built. Entries keep the order of the calls, and a name added twice to one list is not
// noticed, so names have to be kept distinct by hand.
class Book {
public:
    void Add(const std::string& list, const std::string& name, int w, int h, Draw fn) {
        pictures.push_back({list, name, w, h, std::move(fn)});
    }
    void Skin(const std::string& name, int w, int h, Draw fn) { Add("SkinDefault", name, w, h, std::move(fn)); }
    // prefix + number for the states from first on: "btn1" normal, "btn2" hot, "btn3" pressed...
    void States(const std::string& prefix, int first, int count, int w, int h, StateDraw fn) {
        // The loop index is the state, and first only shifts the number in the name: "btn" from 1
        // gives btn1 for State(0), "prevtab" from 0 gives prevtab0 for the same state. fn and st
        // are captured by value because both are gone by the time the picture is drawn.
        for (int i = 0; i < count; ++i) {
            State st = State(i);
            Skin(prefix + std::to_string(first + i), w, h, [fn, st](Canvas& cv) { fn(cv, st); });
        }
    }
    std::vector<Picture> pictures;
};

// Binds face and radius now and leaves the canvas and state for the draw call, which is the form
// Book::States takes. Entries for taller buttons pass a larger radius than the default, such as 5
// for the 52-pixel startgame.
StateDraw Text(Face face, double radius = 3) {
    return [face, radius](Canvas& cv, State st) { TextButton(cv, face, st, radius); };
}

StateDraw Icon(IconFace face, G glyph, double size, double stroke) {
    return [=](Canvas& cv, State st) { IconButton(cv, face, glyph, st, size, stroke); };
}

Draw Glyph(G g, const Rgb& c, double size, double stroke) {
    // The colour is a reference parameter, often to a temporary; capturing with = copies the
    // colour itself, so the stored function does not refer to an argument that has ended. Dividing
    // by 2.0 keeps the half pixel of odd sizes: a 9-pixel picture is centred at 4.5.
    return [=](Canvas& cv) { DrawGlyph(cv, g, cv.W() / 2.0, cv.H() / 2.0, size, c, stroke); };
}

Draw Window(WindowLook look) {
    return [look](Canvas& cv) { WindowBackground(cv, look); };
}

void MainWindow(Canvas& cv) {
    int w = cv.W(), h = cv.H();
    // Both bands must stay inside the fixed margins set by the hot spots at the end, 72 of 105
    // rows at the top and 20 of 105 at the bottom. A taller band would reach into the centre and
    // be stretched with the window.
    const int header = 72, status = 20;
    cv.Rect(0, 0, w, h, Rgb(227, 233, 240));
    cairo_rectangle(cv.Cr(), 0, 0, w, header);
    cv.FillVGradient(pal::kBrandLight, pal::kBrand, 0, header);
    cv.HLine(0, w, 1, Rgb(255, 255, 255, 0.22));
    cv.HLine(0, w, header - 1, pal::kBrandDark);
    DrawGlyph(cv, G::Logo, 18, 15, 20, Rgb(255, 255, 255), 1.3);
    cairo_rectangle(cv.Cr(), 0, h - status, w, status);
    cv.FillVGradient(Rgb(220, 228, 238), Rgb(208, 218, 230), h - status, h);
    cv.HLine(0, w, h - status, pal::kLine);
    FrameOutline(cv, pal::kFrame);
    // Written out, but on 545 x 376 equal to Slice(100, 105, 100, 105): 545 - 100 - 1 = 444 and
    // 376 - 105 - 1 = 270. The logo, centred at (18, 15) and 20 pixels in size, lies within the
    // top-left corner part and so keeps its size.
    cv.hot = {100, 105};
    cv.second = {444, 270};
}

void AppPanel(Canvas& cv) {
    int w = cv.W(), h = cv.H();
    cv.Rect(0, 0, w, h, pal::kWhite);
    cairo_rectangle(cv.Cr(), 0, 0, w, 36);
    cv.FillVGradient(Rgb(246, 249, 252), Rgb(227, 235, 244), 0, 36);
    cv.HLine(0, w, 35, pal::kLineSoft);
    FrameOutline(cv, pal::kLine);
    // The fixed top margin of 36 rows is exactly the title band with its line in row 35, so
    // neither grows with the panel. The centre is columns 115 to 126 and rows 36 to 94; moving the
    // band's edge means moving this spot too.
    cv.hot = {115, 36};
    cv.second = {126, 94};
}

void LoginBanner(Canvas& cv) {
    int w = cv.W(), h = cv.H();
    cairo_t* cr = cv.Cr();
    cairo_rectangle(cr, 0, 0, w, h);
    cv.FillHGradient(Rgb(36, 116, 189), Rgb(96, 168, 229), 0, w);
    // Each wave is filled from its curve down to the bottom edge, so the layers add up and the
    // lower part grows lighter. y is 30, 42 and 54, with opacity 0.07, 0.10 and 0.13. The third
    // curve starts at 54 + 18 = 72, below the 64-pixel picture, and comes into view further right.
    for (int band = 0; band < 3; ++band) {
        double y = 30 + band * 12;
        cairo_move_to(cr, 0, y + 18);
        cairo_curve_to(cr, w * 0.3, y - 10, w * 0.6, y + 26, w, y - 6);
        cairo_line_to(cr, w, h);
        cairo_line_to(cr, 0, h);
        cairo_close_path(cr);
        cv.Fill(Rgb(255, 255, 255, 0.07 + band * 0.03));
    }
    DrawGlyph(cv, G::Logo, 44, 32, 44, Rgb(255, 255, 255), 2.2);
    // The positions are fixed pixels meant for the 358-pixel banner; they do not follow a change
    // of its width, unlike the waves, which use fractions of w.
    for (auto [x, y, r] : {std::tuple{290.0, 14.0, 1.6}, {318.0, 26.0, 1.1}, {262.0, 40.0, 1.0}, {336.0, 48.0, 1.4}})
        cv.Circle(x, y, r, Rgb(255, 255, 255, 0.7));
    cv.HLine(0, w, h - 1, Rgb(255, 255, 255, 0.35));
}

// The border of a pop-up list: it may be as low as one row, so its corners are small.
void PopupBorder(Canvas& cv, const Rgb& body) {
    int w = cv.W(), h = cv.H();
    cv.Rect(0, 0, w, h, body);
    FrameOutline(cv, Rgb(143, 169, 201));
    cv.Slice(3, 3, 3, 3);
}

void AddTile(Canvas& cv, bool on) {
    int w = cv.W(), h = cv.H();
    cairo_t* cr = cv.Cr();
    cv.RoundRect(1, 1, w - 2, h - 2, 6);
    cv.Fill(on ? pal::kHover : Rgb(248, 250, 252));
    // The path is built again because Fill has used up the first one. Its inset of 1 leaves room
    // for the 1.5-pixel stroke, which reaches 0.75 to either side.
    cv.RoundRect(1, 1, w - 2, h - 2, 6);
    if (!on) {
        double dash[2] = {4, 3};
        cairo_set_dash(cr, dash, 2, 0);
    }
    cv.Stroke(on ? pal::kLineHot : pal::kLine, 1.5);
    // Dashes stay set on the context until changed, so without this reset the plus sign would be
    // drawn dashed as well. For a solid tile the call changes nothing.
    cairo_set_dash(cr, nullptr, 0, 0);
    DrawGlyph(cv, G::Plus, w / 2.0, h / 2.0, w * 0.42, on ? pal::kBrand : pal::kLine, w > 70 ? 2.5 : 2);
}

void EdgeFrame(Canvas& cv, const Rgb& line, double radius, int margin, bool glow) {
    int w = cv.W(), h = cv.H();
    if (glow) {
        cv.RoundRect(0, 0, w, h, radius + 1);
        cv.Stroke(line.With(0.25), 2);
    }
    cv.Outline(0, 0, w, h, radius, line);
    // Nothing fills the inside, so the centre stays transparent and whatever the control paints
    // behind it shows. On 20 x 26 a margin of 4 gives a centre from (4, 4) to (15, 21).
    cv.Slice(margin, margin, margin, margin);
}

// States other than hot and pressed draw nothing and leave the picture transparent. Pressed gets a
// white card and a 3-pixel bar at the left, which fits in the 5-pixel margin, so a wider tab does
// not widen the bar. The hot spots are set for all states, so they stretch alike.
void ConfigTab(Canvas& cv, State st) {
    int w = cv.W(), h = cv.H();
    if (st == kHot) {
        cv.RoundRect(0.5, 0.5, w - 1, h - 1, 3);
        cv.Fill(pal::kHover);
    } else if (st == kPressed) {
        cv.RoundRect(0.5, 0.5, w - 1, h - 1, 3);
        cv.Fill(pal::kWhite);
        cv.RoundRect(0.5, 0.5, w - 1, h - 1, 3);
        cv.Stroke(pal::kLineSoft, 1);
        cv.Rect(0, 3, 3, h - 6, pal::kBrand);
    }
    cv.Slice(5, 5, 5, 5);
}

void ClassTab(Canvas& cv, bool selected, bool hot) {
    int w = cv.W(), h = cv.H();
    Rgb top = selected ? (hot ? Rgb(88, 160, 226) : pal::kBrandLight) : (hot ? Rgb(140, 180, 220) : Rgb(122, 162, 204));
    Rgb bottom = selected ? (hot ? Rgb(40, 126, 196) : pal::kBrand) : (hot ? Rgb(112, 154, 198) : Rgb(96, 138, 184));
    cv.TopRoundRect(0.5, 0.5, w - 1, h - 0.5, 4);
    cv.FillVGradient(top, bottom, 0, h);
    cv.TopRoundRect(0.5, 0.5, w - 1, h - 0.5, 4);
    cv.Stroke(selected ? pal::kBrandDark : Rgb(88, 124, 164), 1);
    cv.HLine(5, w - 5, 1, Rgb(255, 255, 255, 0.3));
    // Both spots name the same pixel, so the stretched centre is a single pixel in the middle: 77
    // x 27 leaves 38 columns on each side and 13 rows above and below. These numbers are tied to
    // that size and must change with it.
    cv.hot = {38, 13};
    cv.second = {38, 13};
}

// look is the State number for the first three looks and 3 for the selected tab, which States does
// not produce because main_tabs_btn has three states; a fourth state there would come out as the
// selected look. The first three fills are mostly transparent, so the header shows through.
void HeaderTab(Canvas& cv, int look) {
    int w = cv.W(), h = cv.H();
    cv.TopRoundRect(0.5, 0.5, w - 1, h, 4);
    switch (look) {
    case 0: cv.FillVGradient(Rgb(255, 255, 255, 0.16), Rgb(255, 255, 255, 0.07), 0, h); break;
    case 1: cv.FillVGradient(Rgb(255, 255, 255, 0.3), Rgb(255, 255, 255, 0.18), 0, h); break;
    case 2: cv.FillVGradient(Rgb(0, 0, 0, 0.16), Rgb(0, 0, 0, 0.08), 0, h); break;
    default: cv.FillVGradient(Rgb(250, 252, 254), Rgb(241, 245, 250), 0, h); break;
    }
    cv.TopRoundRect(0.5, 0.5, w - 1, h, 4);
    cv.Stroke(look == 3 ? Rgb(255, 255, 255, 0.8) : Rgb(255, 255, 255, 0.3), 1);
    cv.Slice(6, 6, 6, 2);
}

void ListToggle(Canvas& cv, G glyph, State st) {
    int w = cv.W(), h = cv.H();
    static const Rgb fill[3] = {Rgb(214, 224, 236), pal::kHover, pal::kSelect};
    cairo_t* cr = cv.Cr();
    // The left side keeps square corners and the right side gets 4-pixel arcs. The path is drawn
    // by hand because RoundRect rounds all four corners.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w - 4, 0);
    cairo_arc(cr, w - 4, 4, 4, -M_PI / 2, 0);
    cairo_arc(cr, w - 4, h - 4, 4, 0, M_PI / 2);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    // There are three colours, so the index is capped: any state beyond the third takes the last
    // colour instead of reading past the array.
    cv.Fill(fill[std::min(int(st), 2)]);
    Rgb ink = st == kNormal ? pal::kGlyph : st == kHot ? pal::kBrand : pal::kBrandDark;
    DrawGlyph(cv, glyph, w / 2.0, h / 2.0, 9, ink, 1.4);
}

void HeaderTile(Canvas& cv, State st) {
    ToolTile(cv, st);
    cv.Slice(4, 4, 4, 4);
}

// Normal shows just the separator at the left, hot and pressed add a filled face, and disabled
// stays fully transparent. At 24 pixels high the separator covers rows 4 to 19.
void DropButton(Canvas& cv, State st) {
    int w = cv.W(), h = cv.H();
    if (st == kHot || st == kPressed) {
        cv.RoundRect(1, 1, w - 2, h - 2, 2);
        cv.Fill(st == kHot ? pal::kHover : pal::kSelect);
    }
    if (st != kDisabled) cv.VLine(0, 4, h - 4, pal::kLineSoft);
    cv.Slice(3, 3, 3, 3);
}

void Portrait(Canvas& cv) {
    double s = cv.W();
    cv.RoundRect(0, 0, s, s, 4);
    cv.FillVGradient(Rgb(236, 242, 249), Rgb(214, 226, 240), 0, s);
    cv.Circle(s / 2, s * 0.38, s * 0.19, Rgb(159, 182, 207));
    cairo_t* cr = cv.Cr();
    // The clip keeps the shoulders inside the rounded card, since their circle is centred just
    // below the bottom edge. At 50 pixels its centre is at 51 and its radius 18, so the top is at
    // 33, clear of the head, which ends at 19 + 9.5 = 28.5. The restore lifts the clip again for
    // later drawing.
    cairo_save(cr);
    cv.RoundRect(0, 0, s, s, 4);
    cairo_clip(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, s / 2, s * 1.02, s * 0.36, M_PI, 2 * M_PI);
    cv.Fill(Rgb(159, 182, 207));
    cairo_restore(cr);
}

// White marks what is kept and black what is cut. The rounded edge is smoothed by Cairo, so pixels
// along it are grey and keep part of their strength.
void CornerMask(Canvas& cv, double radius) {
    cv.Rect(0, 0, cv.W(), cv.H(), Rgb(0, 0, 0));
    cv.RoundRect(0, 0, cv.W(), cv.H(), radius);
    cv.Fill(Rgb(255, 255, 255));
}

void Rule(Canvas& cv, const Rgb& c) {
    cairo_rectangle(cv.Cr(), 0, 0, cv.W(), cv.H());
    cv.FillHGradient(c, c.With(0), 0, cv.W());
}

void RowSeparator(Canvas& cv) {
    int w = cv.W(), h = cv.H();
    // A dot in every second column of the bottom row: at 20 pixels wide, columns 2 to 16, eight
    // dots. The two-pixel margins stay empty, and the centre of 16 columns holds whole dot-and-gap
    // pairs, so dots stay evenly spaced if it is repeated.
    for (int x = 2; x < w - 2; x += 2) cv.Rect(x, h - 1, 1, 1, pal::kLineSoft);
    cv.Slice(2, 2, 2, 2);
}

void Placard(Canvas& cv, G glyph, const Rgb& ink) {
    int w = cv.W(), h = cv.H();
    cv.Rect(0, 0, w, h, Rgb(243, 245, 248));
    cv.Outline(0, 0, w, h, 0, pal::kLineSoft);
    DrawGlyph(cv, glyph, w / 2.0, h / 2.0, 20, ink, 1.4);
}

// Six dots in a triangle against the bottom-right corner: i picks the diagonal and j the place
// along it. On 12 x 12, i = 0 gives (9.5, 9.5), i = 1 gives (9.5, 5.5) and (5.5, 9.5), and i = 2
// gives three more, from (9.5, 1.5) to (1.5, 9.5).
void Grip(Canvas& cv) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j <= i; ++j) {
            double x = cv.W() - 2.5 - j * 4, y = cv.H() - 2.5 - (i - j) * 4;
            cv.Circle(x, y, 1, pal::kGrey);
        }
}

void GuidePicture(Canvas& cv) {
    int w = cv.W(), h = cv.H();
    cv.RoundRect(0.5, 0.5, w - 1, h - 1, 6);
    cv.FillVGradient(Rgb(240, 246, 252), Rgb(220, 232, 245), 0, h);
    cv.RoundRect(0.5, 0.5, w - 1, h - 1, 6);
    cv.Stroke(pal::kLine, 1);
    cv.RoundRect(14.5, 14.5, 44, 44, 4);
    cv.Fill(pal::kWhite);
    cv.RoundRect(14.5, 14.5, 44, 44, 4);
    cv.Stroke(pal::kLineHot, 1);
    // The tile starts at 14.5 and is 44 pixels wide, so 14.5 + 22 = 36.5 is its centre. The arrow
    // shares that height; moving the tile means moving both glyphs.
    DrawGlyph(cv, G::Card, 36.5, 36.5, 26, pal::kBrand, 1.6);
    DrawGlyph(cv, G::Forward, 72, 36.5, 16, pal::kBrandLight, 2);
}

}  // namespace

// Returns the full list of pictures with their drawing functions; a picture comes into being when
// a caller runs its function on a Canvas of the listed size. The functions outlive this call, so
// they may not refer to its locals: captures are by value. The SkinDefault entries come to 334,
// the count the loading test asserts.
std::vector<Picture> Catalog() {
    Book b;
    // Static so that the lambdas below can use it without a capture; a plain local passed by
    // reference would have to be captured.
    static constexpr Rgb white(255, 255, 255);

    // ---- Windows ----
    b.Skin("window_app", 545, 376, MainWindow);
    b.Skin("window_background", 40, 44, Window({30, 0, pal::kBody}));
    b.Skin("window_pop", 40, 44, Window({30, 0, pal::kPanel}));
    b.Skin("login_window", 40, 90, Window({30, 43, pal::kWhite}));
    b.Skin("config_window", 40, 90, Window({25, 44, pal::kWhite}));
    b.Skin("prompt_window", 40, 44, Window({30, 0, pal::kWhite}));
    b.Skin("tip_window", 40, 44, Window({30, 0, pal::kWhite}));
    b.Skin("closetip_window", 40, 70, Window({30, 34, pal::kWhite}));
    b.Skin("settime_window", 40, 60, Window({30, 26, pal::kWhite}));
    b.Skin("outoftime_window", 40, 40, Window({26, 0, pal::kWhite}));
    b.Skin("registerwnd", 40, 44, Window({30, 0, pal::kWhite}));
    b.Skin("updateprompt", 40, 44, Window({30, 0, pal::kWhite}));
    b.Skin("view_timer", 40, 44, Window({30, 0, pal::kWhite}));
    b.Skin("addfriend_window", 40, 44, Window({30, 0, pal::kWhite}));
    b.Skin("tipmessage_window", 40, 60, Window({30, 26, pal::kWhite}));
    b.Skin("web_wnd", 40, 44, Window({30, 0, pal::kWhite}));
    b.Skin("dndsnapshotwnd", 40, 42, Window({28, 0, pal::kPanel}));
    b.Skin("fixgame_bk", 40, 70, Window({30, 34, pal::kWhite}));
    b.Skin("addaccountbg", 40, 44, Window({30, 0, pal::kWhite}));
    b.Skin("search_wndbd", 12, 12, [](Canvas& cv) { PopupBorder(cv, pal::kWhite); });
    b.Skin("search_wndbd1", 12, 12, [](Canvas& cv) { PopupBorder(cv, pal::kPanel); });

    // ---- Caption buttons ----
    for (auto [prefix, w, h, size, stroke] : {std::tuple{"main_sys_", 34, 29, 12.0, 1.3}, {"w", 28, 22, 10.0, 1.2}}) {
        // A std::string is needed to join the parts, since two character pointers cannot be added.
        // The prefixes give names such as main_sys_close1 and wclose1.
        std::string p = prefix;
        // The main window's close button is 40 pixels wide against 34 for its neighbours; in the
        // "w" set all four buttons share the width of 28.
        int cw = p == "main_sys_" ? 40 : w;
        b.States(p + "close", 1, 3, cw, h, Icon(IconFace::CaptionClose, G::Close, size, stroke + 0.2));
        b.States(p + "max", 1, 3, w, h, Icon(IconFace::Caption, G::Max, size, stroke));
        b.States(p + "min", 1, 3, w, h, Icon(IconFace::Caption, G::Min, size, stroke));
        b.States(p + "restore", 1, 3, w, h, Icon(IconFace::Caption, G::Restore, size, stroke));
    }
    b.States("loginclose", 1, 3, 28, 22, Icon(IconFace::CaptionClose, G::Close, 11, 1.6));
    b.States("addfriendclose", 1, 3, 28, 22, Icon(IconFace::CaptionClose, G::Close, 10, 1.4));
    b.States("tipclose", 1, 3, 22, 18, Icon(IconFace::CaptionClose, G::Close, 8, 1.3));
    b.States("main_topmenu", 1, 3, 34, 29, Icon(IconFace::Caption, G::Menu, 12, 1.4));
    b.States("main_feedback", 1, 3, 34, 29, Icon(IconFace::Caption, G::Bubble, 14, 1.3));
    {
        // The same drawing as main_feedback, under four names without numbers and with a disabled
        // look. Each lambda copies fb, because this block ends long before the pictures are drawn.
        auto fb = Icon(IconFace::Caption, G::Bubble, 14, 1.3);
        b.Skin("feedback_default_btn", 34, 29, [fb](Canvas& cv) { fb(cv, kNormal); });
        b.Skin("feedback_slip_btn", 34, 29, [fb](Canvas& cv) { fb(cv, kHot); });
        b.Skin("feedback_pressed_btn", 34, 29, [fb](Canvas& cv) { fb(cv, kPressed); });
        b.Skin("feedback_invalid_btn", 34, 29, [fb](Canvas& cv) { fb(cv, kDisabled); });
    }
    b.States("logobutton", 1, 3, 30, 30, Icon(IconFace::Caption, G::Logo, 20, 1.3));
    b.States("main_tabs_left", 1, 3, 16, 15, Icon(IconFace::Caption, G::ChevronLeft, 10, 1.5));
    b.States("main_tabs_right", 1, 3, 16, 15, Icon(IconFace::Caption, G::ChevronRight, 10, 1.5));

    // ---- Text buttons ----
    b.States("btn", 1, 3, 72, 24, Text(Face::Light));
    b.Skin("buttonbg", 72, 24, [](Canvas& cv) { TextButton(cv, Face::Flat, kNormal); });
    b.States("commonbtn", 1, 3, 72, 24, Text(Face::Blue));
    b.States("bigbtn", 1, 3, 100, 34, Text(Face::Blue, 4));
    // The built-in cfgwnd_button takes its looks from here: the loading test expects
    // confwnd_button1 as look 0 and confwnd_button3 as look 2, so the number and the state must
    // keep matching.
    b.States("confwnd_button", 1, 4, 75, 22, Text(Face::Light));
    b.Skin("confwnd_login_button4", 79, 27, [](Canvas& cv) { TextButton(cv, Face::Blue, kDisabled); });
    b.States("confwnd_tab_button", 1, 3, 100, 32, ConfigTab);
    b.States("btn_settimer", 1, 4, 82, 20, Text(Face::Light));
    b.States("btn_bk", 1, 4, 60, 24, Text(Face::Ghost));
    b.States("btn_fix", 1, 3, 112, 34, Text(Face::Green, 4));
    b.States("btn_refix", 1, 3, 112, 34, Text(Face::Blue, 4));
    b.States("btn_stopfix", 1, 3, 112, 34, Text(Face::Orange, 4));
    b.States("startgame", 1, 3, 182, 52, Text(Face::Green, 5));
    b.States("timejoin", 1, 3, 70, 23, Text(Face::Blue));
    b.States("addfriend_button", 1, 4, 80, 26, Text(Face::Blue));
    b.States("fastreg", 1, 3, 65, 29, Text(Face::Orange));
    b.States("logspec", 1, 3, 46, 29, Text(Face::Ghost));
    b.States("myapp_btn", 1, 3, 86, 29, Text(Face::Ghost));
    b.States("registration", 1, 3, 60, 24, Text(Face::Light));
    b.States("toolbar", 1, 3, 22, 22, HeaderTile);

    // ---- Tool bar of a game tab ----
    b.Skin("toolbar", 8, 32, [](Canvas& cv) {
        cairo_rectangle(cv.Cr(), 0, 0, cv.W(), cv.H());
        cv.FillVGradient(Rgb(247, 250, 253), Rgb(230, 237, 245), 0, cv.H());
        cv.HLine(0, cv.W(), cv.H() - 1, pal::kLine);
        cv.Slice(1, 1, 1, 2);
    });
    b.Skin("toolbar_line", 2, 20, [](Canvas& cv) {
        cv.VLine(0, 0, cv.H(), Rgb(201, 212, 224));
        cv.VLine(1, 0, cv.H(), white);
    });
    // The last number is the count of states: the buttons with 4 also get a disabled picture, the
    // others stop at pressed. That makes 4 x 4 + 8 x 3 = 40 pictures.
    for (auto [name, glyph, n] : {std::tuple{"bwr_back", G::Back, 4}, {"bwr_forward", G::Forward, 4},
                                  {"bwr_home", G::Home, 4}, {"bwr_pop", G::PopOut, 4}, {"bwr_fiton", G::Fit, 3},
                                  {"bwr_fixgame", G::Wrench, 3}, {"bwr_reload", G::Reload, 3},
                                  {"bwr_restore", G::PopIn, 3}, {"bwr_shortcut", G::Shortcut, 3},
                                  {"bwr_soundoff", G::SoundOff, 3}, {"bwr_soundon", G::SoundOn, 3},
                                  {"bwr_timer", G::Clock, 3}})
        b.States(name, 1, n, 27, 27, Icon(IconFace::Tool, glyph, 15, 1.5));

    // ---- Small glyph buttons ----
    b.States("close", 1, 3, 16, 16, Icon(IconFace::PlainClose, G::Close, 9, 1.4));
    b.States("close_btn_red", 1, 3, 9, 9, Icon(IconFace::PlainClose, G::Close, 9, 1.4));
    b.States("addacc_close", 1, 3, 25, 18, Icon(IconFace::PlainClose, G::Close, 9, 1.4));
    // Two states only, so the pictures are delacc_1 for normal and delacc_2 for hot.
    b.States("delacc_", 1, 2, 10, 10, Icon(IconFace::PlainClose, G::Close, 9, 1.4));
    b.States("settime_cancel", 1, 3, 8, 8, Icon(IconFace::PlainClose, G::Close, 8, 1.3));
    b.States("app_close_btn", 1, 3, 26, 26, Icon(IconFace::PlainClose, G::Close, 9, 1.5));
    b.States("app_search_btn", 1, 3, 28, 26, Icon(IconFace::Plain, G::Search, 14, 1.7));
    b.States("app_refresh_btn", 1, 3, 20, 20, Icon(IconFace::Plain, G::Reload, 12, 1.4));
    b.States("prev_btn_", 1, 3, 5, 11, Icon(IconFace::Plain, G::TriLeft, 10, 1));
    b.States("next_btn_", 1, 3, 5, 11, Icon(IconFace::Plain, G::TriRight, 10, 1));
    // Numbered from 0, unlike the sets above: prevtab0 is normal and prevtab3 disabled. Starting
    // at 1 would shift each look by one for whatever asks for these names.
    b.States("prevtab", 0, 4, 16, 15, Icon(IconFace::Plain, G::ChevronLeft, 10, 1.5));
    b.States("nexttab", 0, 4, 16, 15, Icon(IconFace::Plain, G::ChevronRight, 10, 1.5));
    b.States("list_hide_btn", 1, 3, 10, 79, [](Canvas& cv, State st) { ListToggle(cv, G::ChevronLeft, st); });
    b.States("list_show_btn", 1, 3, 10, 79, [](Canvas& cv, State st) { ListToggle(cv, G::ChevronRight, st); });
    b.Skin("header_main_btn", 42, 40, [](Canvas& cv) {
        // An inset of 1 with a 2-pixel stroke fills the two outermost pixels on each side and is
        // not cut off at the edge. The middle stays transparent.
        cv.RoundRect(1, 1, cv.W() - 2, cv.H() - 2, 4);
        cv.Stroke(Rgb(255, 255, 255, 0.75), 2);
    });
    b.Skin("header_sub_btn", 11, 40, Glyph(G::ChevronDown, white, 9, 1.5));
    b.Skin("hastime_btn", 16, 16, Glyph(G::Clock, Rgb(150, 164, 182), 14, 1.3));
    b.Skin("settime_btn", 16, 16, Glyph(G::Clock, pal::kBrand, 14, 1.5));

    // ---- Scroll bars ----
    b.Skin("sb_bg", 13, 16, [](Canvas& cv) { ScrollTrack(cv, false); });
    b.Skin("sb_bgh", 16, 13, [](Canvas& cv) { ScrollTrack(cv, true); });
    // The flag and the size go together: false is the upright bar, 13 wide, and true the level
    // one, 13 high. The arrows are 13 x 13 to fit both.
    b.States("sb", 1, 3, 13, 30, [](Canvas& cv, State st) { ScrollThumb(cv, false, st); });
    b.States("sbh", 1, 3, 30, 13, [](Canvas& cv, State st) { ScrollThumb(cv, true, st); });
    for (auto [name, glyph] : {std::tuple{"sb_up", G::TriUp}, {"sb_dn", G::TriDown}, {"sb_left", G::TriLeft},
                               {"sb_right", G::TriRight}})
        b.States(name, 1, 3, 13, 13, [glyph](Canvas& cv, State st) { ScrollArrow(cv, glyph, st); });
    b.States("scroll_top", 1, 3, 13, 15, [](Canvas& cv, State st) { ScrollArrow(cv, G::DoubleUp, st); });

    // ---- Check boxes, radio marks, edges ----
    b.States("option_unselected", 1, 4, 14, 14, [](Canvas& cv, State st) { CheckBox(cv, false, st); });
    b.States("option_selected", 1, 4, 14, 14, [](Canvas& cv, State st) { CheckBox(cv, true, st); });
    b.Skin("option2_noselected", 13, 13, [](Canvas& cv) { CheckBox(cv, false, kNormal); });
    b.Skin("option2_selected1", 13, 13, [](Canvas& cv) { CheckBox(cv, true, kNormal); });
    b.Skin("option2_selected2", 13, 13, [](Canvas& cv) { CheckBox(cv, true, kHot); });
    b.Skin("switch1", 14, 14, [](Canvas& cv) { RadioMark(cv, false, kNormal); });
    b.Skin("switch2", 14, 14, [](Canvas& cv) { RadioMark(cv, false, kHot); });
    b.Skin("switch3", 14, 14, [](Canvas& cv) { RadioMark(cv, true, kNormal); });
    b.Skin("switch4", 14, 14, [](Canvas& cv) { RadioMark(cv, true, kHot); });
    b.Skin("ef_edge1", 12, 12, [](Canvas& cv) { EdgeFrame(cv, Rgb(165, 183, 204), 2, 3, false); });
    b.Skin("ef_edge2", 12, 12, [](Canvas& cv) { EdgeFrame(cv, pal::kFocus, 2, 3, false); });
    {
        // The line colour is copied into each function because this array ends with the block. The
        // glow goes to i == 2, that is search_app_edge3, the one with the focus colour.
        const Rgb lines[4] = {pal::kLine, pal::kLineHot, pal::kFocus, Rgb(214, 219, 225)};
        for (int i = 0; i < 4; ++i)
            b.Skin("search_app_edge" + std::to_string(i + 1), 20, 26,
                   [c = lines[i], i](Canvas& cv) { EdgeFrame(cv, c, 3, 4, i == 2); });
    }
    b.States("down", 1, 4, 20, 24, DropButton);

    // ---- Tabs ----
    b.Skin("tab1", 77, 27, [](Canvas& cv) { ClassTab(cv, false, false); });
    b.Skin("tab2", 77, 27, [](Canvas& cv) { ClassTab(cv, false, true); });
    b.Skin("tab_sel_1", 77, 27, [](Canvas& cv) { ClassTab(cv, true, false); });
    b.Skin("tab_sel_2", 77, 27, [](Canvas& cv) { ClassTab(cv, true, true); });
    b.States("main_tabs_btn", 1, 3, 60, 30, [](Canvas& cv, State st) { HeaderTab(cv, st); });
    // The selected look of a header tab, kept apart from the numbered states: HeaderTab takes 3
    // for it.
    b.Skin("main_tabs_btn_sel", 60, 30, [](Canvas& cv) { HeaderTab(cv, 3); });

    // ---- Menus ----
    b.Skin("menubar_item", 29, 23, [](Canvas& cv) {
        cv.RoundRect(0.5, 0.5, cv.W() - 1, cv.H() - 1, 2);
        cv.FillVGradient(Rgb(74, 150, 218), Rgb(42, 120, 192), 0, cv.H());
        // Same as Slice(2, 1, 2, 1) on 29 x 23: 29 - 2 - 1 = 26 and 23 - 1 - 1 = 21.
        cv.hot = {2, 1};
        cv.second = {26, 21};
    });
    b.Skin("menubar_frame", 8, 8, [](Canvas& cv) {
        Solid(cv, pal::kWhite);
        cv.Outline(0, 0, cv.W(), cv.H(), 0, Rgb(143, 166, 192));
        cv.Slice(2, 2, 2, 2);
    });
    b.Skin("menubar_body", 8, 8, [](Canvas& cv) { Solid(cv, pal::kWhite); });
    b.Skin("menu", 16, 16, Glyph(G::Menu, pal::kGlyph, 13, 1.5));
    b.Skin("menu_setting", 16, 16, Glyph(G::Gear, pal::kBrand, 15, 1.4));
    b.Skin("menu_help", 16, 16, Glyph(G::Help, pal::kBrand, 15, 1.4));
    b.Skin("menu_multiuser", 16, 16, Glyph(G::Users, pal::kBrand, 15, 1.4));
    b.Skin("menu_changeuser", 16, 16, Glyph(G::User, pal::kBrand, 15, 1.4));

    // ---- Lists and trees ----
    b.Skin("app_list_mouseon", 20, 24, [](Canvas& cv) { RowLook(cv, pal::kHover, Rgb(196, 218, 240)); });
    b.Skin("app_list_selected", 20, 24, [](Canvas& cv) { RowLook(cv, pal::kSelect, Rgb(141, 182, 221)); });
    b.Skin("search_list_selected", 20, 20, [](Canvas& cv) { RowLook(cv, pal::kHover, Rgb(170, 200, 232)); });
    b.Skin("appnamebg", 20, 20, [](Canvas& cv) { RowLook(cv, pal::kPanel, pal::kLineSoft); });
    b.Skin("expand_l1", 12, 12, Glyph(G::ChevronDown, pal::kBrand, 11, 1.6));
    b.Skin("retract_l1", 12, 12, Glyph(G::ChevronRight, pal::kBrand, 11, 1.6));
    b.Skin("expand_l2", 9, 9, Glyph(G::TriDown, pal::kGlyph, 9, 1));
    b.Skin("retract_l2", 9, 9, Glyph(G::TriRight, pal::kGlyph, 9, 1));
    b.Skin("leftpanel", 20, 20, [](Canvas& cv) {
        Solid(cv, pal::kWhite);
        cv.VLine(cv.W() - 1, 0, cv.H(), pal::kLineSoft);
        // The right margin of 2 keeps the dividing line, in column 19, out of the stretched
        // centre, which ends at column 17.
        cv.Slice(1, 1, 2, 1);
    });
    b.Skin("panel_spliter", 1, 16, [](Canvas& cv) { Solid(cv, pal::kLineSoft); });
    // Lines in columns 0 and 4 with the panel colour between; there are no hot spots, so the five
    // columns are meant to be shown at their own width.
    b.Skin("spliter", 5, 24, [](Canvas& cv) {
        Solid(cv, pal::kPanel);
        cv.VLine(0, 0, cv.H(), pal::kLineSoft);
        cv.VLine(cv.W() - 1, 0, cv.H(), pal::kLineSoft);
    });
    // Draws nothing, and a new Cairo image surface starts out transparent, so this is a single
    // clear pixel. It still counts among the SkinDefault entries.
    b.Skin("t", 1, 1, [](Canvas&) {});

    // ---- Panels and named pictures ----
    b.Skin("appbg", 241, 130, AppPanel);
    b.Skin("loginlogo", 358, 64, LoginBanner);
    b.Skin("logo", 22, 22, Glyph(G::Logo, white, 20, 1.3));
    b.Skin("logo_small", 16, 16, Glyph(G::Logo, pal::kBrand, 15, 1.1));
    b.Skin("logo_settimer", 16, 16, Glyph(G::Clock, pal::kBrand, 14, 1.5));
    b.Skin("account_info", 16, 16, Glyph(G::Card, pal::kBrand, 15, 1.3));
    b.Skin("addacc_border", 24, 24, [](Canvas& cv) {
        cv.RoundRect(0.5, 0.5, cv.W() - 1, cv.H() - 1, 3);
        cv.Fill(pal::kWhite);
        cv.Outline(0, 0, cv.W(), cv.H(), 3, pal::kLine);
        cv.Slice(5, 5, 5, 5);
    });
    b.Skin("multiacc_bigleave", 84, 84, [](Canvas& cv) { AddTile(cv, false); });
    b.Skin("multiacc_bigon", 84, 84, [](Canvas& cv) { AddTile(cv, true); });
    b.Skin("multiacc_smallleave", 59, 59, [](Canvas& cv) { AddTile(cv, false); });
    b.Skin("multiacc_smallon", 59, 59, [](Canvas& cv) { AddTile(cv, true); });
    b.Skin("auth_wait_check_pic", 120, 40, [](Canvas& cv) { Placard(cv, G::Dots, pal::kBrand); });
    b.Skin("auth_get_check_pic_fail", 120, 40, [](Canvas& cv) { Placard(cv, G::BrokenImage, pal::kRed); });
    b.Skin("fixing_game", 48, 48, [](Canvas& cv) { Badge(cv, pal::kBrand, G::Wrench); });
    b.Skin("fix_succeed", 48, 48, [](Canvas& cv) { Badge(cv, pal::kGreen, G::CheckBold); });
    b.Skin("fix_failed", 48, 48, [](Canvas& cv) { Badge(cv, pal::kRed, G::Close); });
    b.Skin("game_trouble_title", 300, 2, [](Canvas& cv) { Rule(cv, pal::kLineHot); });
    b.Skin("game_warning_title", 300, 2, [](Canvas& cv) { Rule(cv, pal::kAmber); });
    b.Skin("shortcut_img", 32, 32, [](Canvas& cv) { Badge(cv, pal::kBrand, G::Desktop); });
    b.Skin("main_bosskey_icon", 16, 16, Glyph(G::Eye, white, 15, 1.3));
    b.Skin("main_changeuser_icon", 16, 16, Glyph(G::Users, white, 15, 1.3));
    b.Skin("main_sizeicon", 12, 12, Grip);
    b.Skin("soundon", 16, 16, Glyph(G::SoundOn, pal::kBrand, 15, 1.3));
    b.Skin("soundoff", 16, 16, Glyph(G::SoundOff, pal::kGrey, 15, 1.3));
    // Twelve frames of one animation: names run from waiting1 to waiting12 while the spinner's
    // step runs from 0 to 11, hence i - 1. i is captured by value, otherwise the functions would
    // refer to a loop variable that has ended.
    for (int i = 1; i <= 12; ++i)
        b.Skin("waiting" + std::to_string(i), 32, 32,
               [i](Canvas& cv) { DrawSpinner(cv, 16, 16, 13, i - 1, pal::kBrand); });

    // ---- The lobby's own icons ----
    auto app = [&b](const std::string& name, int w, int h, Draw fn) { b.Add("AppImgs", name, w, h, std::move(fn)); };
    app("portrait_main", 50, 50, Portrait);
    app("grouphot", 16, 16, Glyph(G::Flame, pal::kOrange, 15, 1));
    app("minhook", 16, 16, Glyph(G::Check, pal::kGreen, 14, 2));
    app("settimetip2", 20, 20, [](Canvas& cv) { RowLook(cv, pal::kHover, Rgb(170, 200, 232)); });
    app("addfriend", 16, 16, Glyph(G::AddUser, pal::kBrand, 15, 1.3));
    app("settimetip1", 16, 16, Glyph(G::Clock, pal::kOrange, 14, 1.5));
    app("big_logo", 64, 64, [](Canvas& cv) { Emblem(cv, false); });
    // Some names here, such as soundoff, soundon and menu, also exist in SkinDefault. The list
    // name stored with each picture tells them apart, so a name must be unique within its list but
    // not across lists.
    app("soundoff", 16, 16, Glyph(G::SoundOff, pal::kGrey, 15, 1.3));
    app("soundon", 16, 16, Glyph(G::SoundOn, pal::kBrand, 15, 1.3));
    app("fiton", 16, 16, Glyph(G::Fit, pal::kBrand, 15, 1.3));
    app("settimers", 16, 16, Glyph(G::Clock, pal::kBrand, 14, 1.5));
    app("refresh", 16, 16, Glyph(G::Reload, pal::kBrand, 14, 1.5));
    app("changeuser", 16, 16, Glyph(G::User, pal::kBrand, 15, 1.3));
    app("pre", 16, 16, Glyph(G::ChevronLeft, pal::kBrand, 12, 1.6));
    app("outofdateapps", 16, 16, Glyph(G::Clock, pal::kRed, 14, 1.5));
    app("bosskey", 16, 16, Glyph(G::Eye, pal::kBrand, 15, 1.3));
    app("back", 16, 16, Glyph(G::Back, pal::kBrand, 14, 1.5));
    app("tabico_app", 16, 16, Glyph(G::Pad, pal::kBrand, 15, 1.3));
    // An outline with a transparent inside. Slice is not used: the first hot spot alone is set,
    // and the second keeps its default of (0, 0).
    app("tipedit", 20, 20, [](Canvas& cv) {
        cv.Outline(0, 0, cv.W(), cv.H(), 3, pal::kLine);
        cv.hot = {6, 6};
    });
    app("warn", 32, 32, Glyph(G::Warn, pal::kAmber, 30, 1));
    app("information", 32, 32, Glyph(G::Info, pal::kBrand, 30, 1.6));
    app("empty16", 16, 16, [](Canvas&) {});
    app("feed2", 20, 24, [](Canvas& cv) { RowLook(cv, pal::kHover, Rgb(196, 218, 240)); });
    app("feed1", 16, 16, Glyph(G::Feed, pal::kOrange, 14, 1.6));
    app("feed3", 59, 59, [](Canvas& cv) {
        cv.RoundRect(1, 1, cv.W() - 2, cv.H() - 2, 5);
        cv.Stroke(pal::kLineHot, 2);
    });
    app("feed0", 20, 24, RowSeparator);
    app("menu", 16, 16, Glyph(G::Menu, pal::kGlyph, 13, 1.5));
    app("main_icon32", 32, 32, [](Canvas& cv) { Emblem(cv, false); });
    // This is the twenty-ninth AppImgs entry, so its index is 28, the position at which the
    // loading test expects this name. Adding, removing or moving an entry above it shifts that
    // index; new icons belong at the end of the list.
    app("tlgame_icon", 16, 16, Glyph(G::Pad, pal::kBrand, 15, 1.3));
    app("tllogo", 48, 48, Glyph(G::Logo, pal::kBrand, 46, 2.4));
    app("main_icon16", 16, 16, [](Canvas& cv) { Emblem(cv, false); });
    app("main_icon16_gray", 16, 16, [](Canvas& cv) { Emblem(cv, true); });
    app("feedback", 16, 16, Glyph(G::Bubble, pal::kBrand, 15, 1.3));
    app("navigateprogress", 16, 16, [](Canvas& cv) { DrawSpinner(cv, 8, 8, 7, 0, pal::kBrand); });
    app("home", 16, 16, Glyph(G::Home, pal::kBrand, 15, 1.3));
    app("check_error", 16, 16, Glyph(G::Error, pal::kRed, 15, 1));
    app("check_success", 16, 16, [](Canvas& cv) { Badge(cv, pal::kGreen, G::CheckBold); });

    // ---- The account window's list ----
    auto acc = [&b](const std::string& name, int w, int h, Draw fn) { b.Add("AccountRes", name, w, h, std::move(fn)); };
    acc("guide_pic", 96, 72, GuidePicture);
    // Counts down, so the list holds confwnd_button4 first and confwnd_button1 last, while i - 1
    // still ties each number to its state: 1 is normal, 4 disabled. Turning the loop round would
    // keep the pictures but change their positions in the list.
    for (int i = 4; i >= 1; --i)
        acc("confwnd_button" + std::to_string(i), 75, 22, [i](Canvas& cv) { TextButton(cv, Face::Light, State(i - 1)); });
    acc("icon_basic", 16, 16, Glyph(G::Gear, pal::kBrand, 15, 1.4));
    acc("icon_sound", 16, 16, Glyph(G::SoundOn, pal::kBrand, 15, 1.3));
    acc("icon_notify", 16, 16, Glyph(G::Bubble, pal::kBrand, 15, 1.3));
    acc("icon_feed", 16, 16, Glyph(G::Feed, pal::kOrange, 14, 1.6));
    acc("icon_network", 16, 16, Glyph(G::Desktop, pal::kBrand, 15, 1.3));
    acc("label_image", 300, 7, [](Canvas& cv) {
        // The marker spans 0.5 to 6.5 in height, so its middle is at 3.5, the middle of row 3
        // where the line is drawn. The gradient runs from column 10, where the line starts, to the
        // right edge, so it begins at full colour and covers the line's whole length.
        cv.RoundRect(0, 0.5, 6, 6, 1.5);
        cv.Fill(pal::kBrand);
        cairo_rectangle(cv.Cr(), 10, 3, cv.W() - 10, 1);
        cv.FillHGradient(pal::kLine, pal::kLine.With(0), 10, cv.W());
    });
    acc("config", 16, 16, Glyph(G::Gear, pal::kBrand, 15, 1.4));
    acc("sound", 16, 16, Glyph(G::SoundOn, pal::kBrand, 15, 1.3));
    acc("warn", 16, 16, Glyph(G::Warn, pal::kAmber, 15, 1));

    // ---- Corner masks (the red channel keeps that much of a pixel) ----
    b.Add("RoundRectImgs", "r30", 30, 30, [](Canvas& cv) { CornerMask(cv, 6); });
    b.Add("RoundRectImgs", "r50", 50, 50, [](Canvas& cv) { CornerMask(cv, 10); });
    return b.pictures;
}

}  // namespace art
