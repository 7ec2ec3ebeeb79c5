/*
 * Exercises the custom frame on a headless backend, from mouse press to painted pixel. Window
 * tests select that backend before they open a window, send presses with explicit times, and read
 * back drag commands, shapes, alphas and invalid areas. A hook writes drag commands to a log, and
 * its recorder must live as long as the presses it watches. Painting tests need no window: they
 * draw into images and compare pixels with probe colours or with a reference picture.
 */
#include <gtest/gtest.h>
#include "ctrls/ncwindow/NcBackground.h"
#include "ctrls/ncwindow/NcFrame.h"
#include "ctrls/ncwindow/NcShadow.h"
#include "ctrls/ncwindow/AnimateNcWindow.h"
#include "ctrls/ncwindow/NcWindow.h"
#include "kit/ctrls/StaticText.h"
#include "kit/ctrls/test/Paint.h"
#include "kit/draw/ImageDraw.h"
#include "kit/image/ImageBuffer.h"
#include "kit/image/ImageOps.h"

using namespace kit;
using namespace kit::test;
using ctrls::NcCtrlBase;
using ctrls::NcWindow;

namespace {

// A static log, because the hook captures nothing and must reach it on its own.
std::vector<int>& Drags() {
    static std::vector<int> log;
    return log;
}

// Installs the hook for its own lifetime and starts with an empty log, so commands do not leak
// from one test into the next.
struct DragRecorder {
    DragRecorder() {
        Drags().clear();
        ctrls::SetDragTopWindowHook([](int command, Ctrl*) { Drags().push_back(command); });
    }
    ~DragRecorder() { ctrls::SetDragTopWindowHook(nullptr); }
    // The command the press started, 0 for none.
    int Take() {
        // Returns the last command and empties the log, so several commands since the previous
        // call show up as one.
        int c = Drags().empty() ? 0 : Drags().back();
        Drags().clear();
        return c;
    }
};

// Dereferences the lookup directly: c must already have a window on the headless backend.
host::HeadlessWindow& Host(Ctrl& c) { return *host::FindHeadlessWindow(c.GetHWND()); }

// Sends a button-down and a button-up at p in window coordinates. The caller picks t, since
// spacing decides the meaning: in these tests presses 100 apart act as a double click, while 1000
// or more keep them separate.
void Press(Ctrl& top, Point p, std::uint32_t t) {
    Host(top).SendMouse({HOST_DOWN, HOST_LEFT, p, 0, K_MOUSELEFT, t});
    Host(top).SendMouse({HOST_UP, HOST_LEFT, p, 0, 0, t + 10});
}

// Columns of one alpha each, w pixels per column group, all of them h high.
Image AlphaColumns(const std::vector<int>& alphas, int w, int h) {
    ImageBuffer b(int(alphas.size()) * w, h);
    for (int y = 0; y < h; ++y)
        for (size_t i = 0; i < alphas.size(); ++i)
            for (int x = 0; x < w; ++x) {
                std::uint8_t a = std::uint8_t(alphas[i]);
                // Equal colour and alpha make white in premultiplied form, valid at each alpha.
                b[y][int(i) * w + x] = RGBA{a, a, a, a};
            }
    return Image(b);
}

bool HasColor(const Image& img, Color c, Rect area) {
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (At(img, x, y) == c) return true;
    return false;
}

}  // namespace

TEST(NcWindow, PressesMoveOrSizeByZone) {
    host::SetBackend(host::Backend::HEADLESS);
    DragRecorder drags;
    // Static, and edited further down, because the window keeps the address of the style; turning
    // can_drag off below takes effect without another SetStyle.
    static NcCtrlBase::Style st = NcCtrlBase::StyleDefault();
    NcWindow w;
    w.SetStyle(&st);
    w.Sizeable().SetRect(0, 0, 300, 200);
    w.Open();
    // (100, 100) is client area and moves the window because can_drag is on; (295, 195) is inside
    // the 16-pixel grip, which starts at (284, 184), though outside the 3-pixel borders.
    struct Case { Point p; int command; } sizeable[] = {
        {{100, 10}, 0xF009}, {{100, 100}, 0xF009}, {{100, 1}, 0xF003}, {{1, 1}, 0xF004},
        {{298, 100}, 0xF002}, {{295, 195}, 0xF008}, {{100, 198}, 0xF006},
    };
    std::uint32_t t = 1000;
    for (const Case& c : sizeable) {
        Press(w, c.p, t += 1000);
        EXPECT_EQ(drags.Take(), c.command) << c.p.x << "," << c.p.y;
    }
    EXPECT_EQ(w.CursorImage(Point(1, 1), 0).GetCursorKind(), Image::SizeTopLeft_);
    EXPECT_EQ(w.CursorImage(Point(100, 198), 0).GetCursorKind(), Image::SizeVert_);

    st.can_drag = false;
    Press(w, Point(100, 100), t += 1000);
    EXPECT_EQ(drags.Take(), 0) << "no drag below the caption";
    Press(w, Point(100, 10), t += 1000);
    EXPECT_EQ(drags.Take(), 0xF009);

    w.Sizeable(false);
    Press(w, Point(100, 1), t += 1000);
    EXPECT_EQ(drags.Take(), 0) << "edges of a window that is not sizeable";
    Press(w, Point(100, 10), t += 1000);
    EXPECT_EQ(drags.Take(), 0xF009) << "its caption still moves it";
    EXPECT_EQ(w.CursorImage(Point(1, 1), 0).GetCursorKind(), Image::Arrow_);

    w.Sizeable();
    w.Maximize();
    Press(w, Point(100, 10), t += 1000);
    // Two presses in different zones are checked by the one Take below: a command from either
    // would be returned.
    Press(w, Point(1, 1), t += 1000);
    EXPECT_EQ(drags.Take(), 0) << "a maximised window ignores presses";
    EXPECT_EQ(w.CursorImage(Point(1, 1), 0).GetCursorKind(), Image::Arrow_);
    w.Close();
}

TEST(NcWindow, DoubleClickOnTheCaptionTogglesMaximised) {
    host::SetBackend(host::Backend::HEADLESS);
    DragRecorder drags;
    NcWindow w;
    w.Sizeable().SetRect(50, 60, 300, 200);
    w.Open();
    Press(w, Point(100, 10), 1000);
    // 100 after the first press, so the two make a double click; the next pair starts at 3000, far
    // enough away to be a new one.
    Press(w, Point(100, 10), 1100);
    EXPECT_TRUE(w.IsMaximized());
    EXPECT_EQ(w.GetRect(), GetWorkArea());
    EXPECT_FALSE(w.maxbox.IsShown());
    EXPECT_TRUE(w.restorebox.IsShown());
    Press(w, Point(100, 10), 3000);
    Press(w, Point(100, 10), 3100);
    EXPECT_FALSE(w.IsMaximized());
    EXPECT_EQ(w.GetRect(), RectC(50, 60, 300, 200));
    EXPECT_TRUE(w.maxbox.IsShown());
    Press(w, Point(100, 100), 5000);
    Press(w, Point(100, 100), 5100);
    EXPECT_FALSE(w.IsMaximized()) << "a double click below the caption";
    w.Close();
}

TEST(NcWindow, CaptionButtonsStayOnTopAndAct) {
    host::SetBackend(host::Backend::HEADLESS);
    NcWindow w;
    w.SetRect(0, 0, 300, 200);
    StaticRect later;
    // Added after the window built its own buttons, yet expected beneath them: minbox must
    // directly follow it among the children.
    w.Add(later.SizePos());
    EXPECT_EQ(w.GetLastChild(), &w.closebox);
    EXPECT_EQ(w.closebox.GetPrev(), &w.restorebox);
    EXPECT_EQ(later.GetNext(), &w.minbox);
    w.Open();
    int closes = 0;
    w.WhenClose = [&] { ++closes; };   // set after construction: the button calls what is there now
    w.closebox.PseudoPush();
    EXPECT_EQ(closes, 1);
    w.ToolWindow();
    w.minbox.PseudoPush();
    EXPECT_FALSE(w.IsShown()) << "a tool window goes towards the tray";
    EXPECT_FALSE(w.IsMinimized());
    w.Close();
}

TEST(NcWindow, SameCaptionRepaintsNothing) {
    host::SetBackend(host::Backend::HEADLESS);
    NcWindow w;
    w.SetRect(0, 0, 200, 100);
    w.Open();
    w.SetCaption("title");
    EXPECT_FALSE(Host(w).invalid.IsEmpty());
    // Rendering clears the invalid area, without which the last check would still see the first
    // caption's.
    Host(w).Render();
    w.SetCaption("title");
    EXPECT_TRUE(Host(w).invalid.IsEmpty());
    w.Close();
}

TEST(NcFrame, BackgroundLogoAndCaptionByFocus) {
    NcCtrlBase::Style s = NcCtrlBase::StyleDefault();
    s.bg = CreateImage(Size(10, 10), Probe(0));
    s.bg_nofocus = Null;
    s.logo = CreateImage(Size(4, 4), Probe(1));
    // Zero sizes let the image decide: the logo covers x 20 to 23 and y 40 to 43, so (21, 41) hits
    // it and (25, 41) shows background.
    s.logo_pos = LogPos(Ctrl::PosLeft(20, 0), Ctrl::PosTop(40, 0));
    s.title_color = Probe(2);
    s.title_color_nofocus = Probe(3);
    s.font = StdFont().Bold();
    s.title_pos = LogPos(Ctrl::PosLeft(5, 30), Ctrl::PosTop(5, 20));
    // Captures s by reference, so the style changes made between calls below are seen by the next
    // paint.
    auto paint = [&](const String& caption, bool focus) {
        ImageDraw iw(Size(100, 60));
        ctrls::PaintNcFrame(&s, caption, focus, Rect(0, 0, 100, 60), Size(100, 60), iw, Rect(), nullptr);
        return Image(iw);
    };
    Image img = paint("WWWWWWWWWW", false);
    EXPECT_EQ(Hex(At(img, 90, 50)), Hex(Probe(0))) << "no unfocused background: the focused one";
    EXPECT_EQ(Hex(At(img, 21, 41)), Hex(Probe(1))) << "a zero-sized logo takes the image's size";
    EXPECT_EQ(Hex(At(img, 25, 41)), Hex(Probe(0)));
    // The title box runs from x 5 to 35, which is why the text is sought inside that range and its
    // absence checked from 35 on.
    EXPECT_TRUE(HasColor(img, Probe(3), Rect(5, 5, 35, 25)));
    EXPECT_FALSE(HasColor(img, Probe(3), Rect(35, 0, 100, 30))) << "cut to the caption's width, no dots";
    EXPECT_FALSE(HasColor(img, Probe(2), Rect(0, 0, 100, 60)));
    s.bg_nofocus = CreateImage(Size(10, 10), Probe(4));
    EXPECT_EQ(Hex(At(paint("", false), 90, 50)), Hex(Probe(4)));
    EXPECT_TRUE(HasColor(paint("W", true), Probe(2), Rect(5, 5, 35, 25)));

    s.title_color_nofocus = Null;
    EXPECT_FALSE(HasColor(paint("WWW", false), Probe(2), Rect(0, 0, 100, 60))) << "a null colour is used as it is";
    s.title_shadow = true;
    s.title_shadow_color = Probe(5);
    EXPECT_FALSE(HasColor(paint("", true), Probe(5), Rect(0, 0, 100, 60))) << "no caption, no shadow";
}

// A repaint of a small area (a caret's blink) skips the parts that lie outside it: painting
// in clipped tiles must give the picture painted whole.
TEST(NcFrame, PaintedInTilesEqualsPaintedWhole) {
    ImageBuffer b(6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) b[y][x] = ToRGBA(Probe(x + 2 * y));
    b.SetHotSpot(Point(2, 2));
    NcCtrlBase::Style s = NcCtrlBase::StyleDefault();
    s.bg = Image(b);
    s.logo = CreateImage(Size(4, 4), Probe(1));
    s.logo_pos = LogPos(Ctrl::PosLeft(20, 0), Ctrl::PosTop(40, 0));
    s.title_color = Probe(2);
    s.title_pos = LogPos(Ctrl::PosLeft(5, 0), Ctrl::PosTop(5, 20));
    s.title_shadow = true;
    s.title_shadow_color = Probe(5);
    const Size size(100, 60);
    ImageDraw whole(size);
    ctrls::PaintNcFrame(&s, "Wg title", true, Rect(size), size, whole, Rect(size), nullptr);
    // None of these sizes divides 100 or 60, so the last tiles hang over the edge and cuts fall at
    // uneven places in the logo, the text and its halo.
    for (int tile : {7, 13, 31}) {
        ImageDraw tiled(size);
        for (int y = 0; y < size.cy; y += tile)
            for (int x = 0; x < size.cx; x += tile) {
                tiled.Clip(RectC(x, y, tile, tile));
                ctrls::PaintNcFrame(&s, "Wg title", true, Rect(size), size, tiled, Rect(size), nullptr);
                tiled.End();
            }
        Image a = whole, t = tiled;
        int differ = 0;
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) differ += Hex(At(a, x, y)) != Hex(At(t, x, y));
        EXPECT_EQ(differ, 0) << "tiles of " << tile;
    }
}

TEST(NcFrame, RingBackgroundsAreMadeOpaque) {
    ImageBuffer b(2, 1);
    b[0][0] = RGBA{0, 0, 0, 0};
    b[0][1] = RGBA{50, 25, 100, 128};
    b.SetHotSpot(Point(1, 0));
    Image o = ctrls::MakeOpaqueBackground(Image(b));
    EXPECT_EQ(o[0][0], (RGBA{128, 128, 128, 255}));
    // Channels are in b, g, r order: 50, 25 and 100 times 255 / 128 truncate to 99, 49 and 199.
    EXPECT_EQ(o[0][1], (RGBA{99, 49, 199, 255}));
    EXPECT_EQ(o.GetHotSpot(), Point(1, 0));
}

// A stretched part paints the same pixels as the part's picture stretched and drawn, whether
// the part is one opaque colour (filled), one translucent colour, or several.
TEST(NcBackground, StretchedPartPaintsAsItsStretchedPicture) {
    ImageBuffer b(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) b[y][x] = ToRGBA(Probe(x + y));
    // Three 2 by 2 blocks get one kind of pixel apiece; the rest stay mixed, so the cases below
    // can choose a uniform or a varied source.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            b[y][x] = ToRGBA(Probe(5));                   // one opaque colour
            b[y][x + 2] = RGBA{20, 30, 40, 128};          // one translucent colour
            b[y + 2][x + 2] = RGBA{0, 0, 0, 0};           // transparent
        }
    b[3][5] = RGBA{10, 10, 10, 100};
    const Image img(b);
    const struct Case {
        const char* what;
        Rect src;
    } cases[] = {{"opaque, one colour", Rect(0, 0, 2, 2)},  {"one pixel", Rect(1, 1, 2, 2)},
                 {"translucent", Rect(2, 0, 4, 2)},         {"transparent", Rect(2, 2, 4, 4)},
                 {"several colours", Rect(0, 0, 6, 4)},     {"opaque, several", Rect(0, 2, 2, 4)},
                 {"partly outside", Rect(4, 2, 8, 4)}};
    // 23 by 17 does not scale the two-pixel sources evenly, and the room left around the target on
    // the 30 by 24 canvas reveals paint outside it.
    const Rect to(3, 2, 3 + 23, 2 + 17);
    for (const Case& c : cases)
        for (bool underlaid : {false, true}) {
            ImageDraw painted(Size(30, 24)), reference(Size(30, 24));
            if (underlaid)
                for (ImageDraw* w : {&painted, &reference}) {
                    w->DrawRect(0, 0, 30, 24, Probe(3));
                    // A stripe crossing the target gives two colours beneath it, so blending with
                    // the wrong background pixel shows.
                    w->DrawRect(10, 0, 5, 24, Probe(6));
                }
            ctrls::ChDraw(painted, to, img, c.src);
            reference.DrawImage(to.left, to.top, Rescale(img, to.GetSize(), c.src));
            const Image p = painted, r = reference;
            int differ = 0;
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 30; ++x) differ += !(p[y][x] == r[y][x]);
            EXPECT_EQ(differ, 0) << c.what << (underlaid ? ", over colours" : ", over nothing");
        }
}

TEST(NcBackground, NinePartsMaskModeAndTheCacheKey) {
    ImageBuffer b(3, 3);
    Color colours[3][3] = {{Probe(0), Probe(1), Probe(2)}, {Probe(3), Probe(4), Probe(5)}, {Probe(6), Probe(7), Probe(0)}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) b[y][x] = ToRGBA(colours[y][x]);
    // Spot (1, 1) leaves a single centre pixel; on 9 by 9 the corners stay one pixel and the
    // middle stretches to seven.
    b.SetHotSpot(Point(1, 1));
    Image img(b);
    ImageDraw iw(Size(9, 9));
    ctrls::PaintNcBackground(iw, img, Rect(0, 0, 9, 9), false);
    Image out = iw;
    struct Probe9 { int x, y, gx, gy; } probes[] = {{0, 0, 0, 0}, {4, 0, 1, 0}, {8, 0, 2, 0}, {0, 4, 0, 1},
                                                    {4, 4, 1, 1}, {8, 8, 2, 2}, {8, 4, 2, 1}, {4, 8, 1, 2}};
    for (auto p : probes) EXPECT_EQ(Hex(At(out, p.x, p.y)), Hex(colours[p.gy][p.gx])) << p.x << "," << p.y;

    ImageDraw small(Size(6, 6));
    small.DrawRect(0, 0, 6, 6, White());
    // Corners of 4 on both sides need 8 pixels, two more than the target has, so the centre is
    // empty.
    Image big = WithHotSpot(CreateImage(Size(10, 10), Probe(1)), Point(4, 4));
    ctrls::PaintNcBackground(small, big, Rect(0, 0, 6, 6), false);
    EXPECT_EQ(Hex(At(small, 3, 3)), "ffffff") << "a target smaller than the corners paints nothing";

    ImageDraw m0(Size(4, 4));
    ctrls::PaintNcBackgroundOver(m0, Value(), Rect(0, 0, 4, 4), Image(), Probe(2), 0);
    EXPECT_EQ(Hex(At(m0, 3, 3)), Hex(Probe(2)));
    ImageBuffer base(2, 2);
    base[0][0] = ToRGBA(Probe(0));
    base[0][1] = ToRGBA(Probe(1));
    base[1][0] = ToRGBA(Probe(3));
    base[1][1] = ToRGBA(Probe(4));
    Image bi(base);
    ImageDraw once(Size(4, 4)), tiled(Size(4, 4));
    ctrls::PaintNcBackgroundOver(once, Value(), Rect(0, 0, 4, 4), bi, Probe(2), 0);
    ctrls::PaintNcBackgroundOver(tiled, Value(), Rect(0, 0, 4, 4), bi, Probe(2), 1);
    EXPECT_EQ(Hex(At(once, 3, 0)), Hex(Probe(4))) << "outside the base: its bottom-right pixel";
    EXPECT_EQ(Hex(At(once, 1, 1)), Hex(Probe(4)));
    // Repeating a base 2 wide and 2 high, (2, 3) reads column 2 % 2 = 0 of row 3 % 2 = 1.
    EXPECT_EQ(Hex(At(tiled, 2, 3)), Hex(Probe(3)));

    ctrls::ChImageMaker a, c;
    a.img = c.img = img;
    a.sz = c.sz = Size(5, 5);
    a.sr = c.sr = Rect(0, 0, 3, 3);
    EXPECT_EQ(a.Key(), c.Key());
    // Size, source part and picture are changed in turn, with the earlier field put back first, so
    // each inequality rests on one field.
    c.sz = Size(5, 6);
    EXPECT_NE(a.Key(), c.Key());
    c.sz = a.sz;
    c.sr = Rect(0, 0, 3, 2);
    EXPECT_NE(a.Key(), c.Key());
    c.sr = a.sr;
    c.img = WithHotSpot(img, Point(0, 0));
    EXPECT_NE(a.Key(), c.Key()) << "another picture";
    a.sz = Size(3, 3);
    EXPECT_EQ(a.Make().GetSerialId(), img.GetSerialId()) << "the whole picture at its size is the picture";
}

namespace {
// A using-declaration in a struct makes CreateRings public, since the test has to make rings by
// hand: on the headless backend the window opens without them.
struct ShapedWindow : NcWindow {
    using NcCtrl<kit::TopWindow>::CreateRings;
};
}  // namespace

TEST(NcShape, WindowRegionFollowsTheOutlineAndShadowMode) {
    host::SetBackend(host::Backend::HEADLESS);
    Image bg = AlphaColumns({255, 100, 0}, 10, 10);
    // The alpha 100 columns belong to the window when there is no shadow, giving width 20; with a
    // layered shadow or rings just the opaque 10 remain.
    struct Case { int shadow; Rect kept; } cases[] = {{0, Rect(0, 0, 20, 10)}, {-1, Rect(0, 0, 10, 10)}, {1, Rect(0, 0, 10, 10)}};
    for (const Case& c : cases) {
        static NcCtrlBase::Style st;
        st = NcCtrlBase::StyleDefault();
        st.has_nc = false;
        st.bg = bg;
        st.shadow = c.shadow;
        NcWindow w;
        w.SetStyle(&st);
        w.SetRect(100, 100, 30, 10);
        w.Open();
        EXPECT_EQ(Host(w).shape, std::vector<Rect>{c.kept}) << c.shadow;
        EXPECT_EQ(w.GetRingCount(), 0) << "no compositor: no rings";
        EXPECT_EQ(w.GetShadowWnd(), nullptr);
        w.Close();
    }
}

TEST(NcShape, RingsTakeBandsAndTheWindowFallsBackToTheHighestBand) {
    host::SetBackend(host::Backend::HEADLESS);
    static NcCtrlBase::Style st;
    st = NcCtrlBase::StyleDefault();
    st.has_nc = false;
    st.shadow = 2;
    // Two rings put the window's band at 170 and up, ring 1 at 85 to 169 and ring 0 at 5 to 84; so
    // 255, 100 and 50 each fall in one band and 2 in none.
    st.bg = AlphaColumns({255, 100, 50, 2}, 4, 5);
    ShapedWindow w;
    w.SetStyle(&st);
    w.SetRect(10, 10, 16, 5);
    w.Open();
    w.CreateRings();
    ASSERT_EQ(w.GetRingCount(), 2);
    ASSERT_EQ(w.GetScreenRect(), RectC(10, 10, 16, 5));
    w.UpdateWindowShape(w.GetScreenRect(), st.bg.To<Image>());
    EXPECT_EQ(Host(w).shape, std::vector<Rect>{Rect(0, 0, 4, 5)});
    EXPECT_EQ(Host(w.GetRing(1)).shape, std::vector<Rect>{Rect(4, 0, 8, 5)});
    EXPECT_EQ(Host(w.GetRing(0)).shape, std::vector<Rect>{Rect(8, 0, 12, 5)});
    EXPECT_EQ(Host(w.GetRing(0)).alpha, 43);
    EXPECT_EQ(Host(w.GetRing(1)).alpha, 128);
    EXPECT_TRUE(w.GetRing(1).enabled);

    // Nothing in the window's own band: it takes ring 1's band and its translucency.
    Image faint = AlphaColumns({100, 50, 2, 0}, 4, 5);
    // With 100 as the highest alpha nothing reaches 170. Ring 1 has given its band away, so it is
    // disabled and hidden, while ring 0 follows alpha 50 to x 4.
    w.UpdateWindowShape(w.GetScreenRect(), faint);
    EXPECT_EQ(Host(w).shape, std::vector<Rect>{Rect(0, 0, 4, 5)});
    EXPECT_EQ(w.GetAlpha(), 128);
    EXPECT_EQ(Host(w).alpha, 128);
    EXPECT_FALSE(w.GetRing(1).enabled);
    EXPECT_FALSE(w.GetRing(1).IsShown());
    EXPECT_EQ(Host(w.GetRing(0)).shape, std::vector<Rect>{Rect(4, 0, 8, 5)});
    w.Close();
    EXPECT_EQ(w.GetRingCount(), 0);
}

TEST(NcShape, LayeredShadowKeepsOnlyTranslucentPixelsStretchedByTheHotSpot) {
    ImageBuffer b(5, 1);
    std::uint8_t alphas[] = {0, 100, 255, 100, 30};
    for (int x = 0; x < 5; ++x) b[0][x] = RGBA{alphas[x], alphas[x], alphas[x], alphas[x]};
    b.SetHotSpot(Point(1, 0));
    // Target x 4 and 5 read source (x - 1) * 3 / 7 + 1 = 2, the opaque pixel, and so come out as
    // 0. The exact alphas hold while the shared alpha is 255.
    Image s = ctrls::ShadowWnd::Stretch(Image(b), Size(9, 1));
    std::vector<int> got;
    for (int x = 0; x < 9; ++x) got.push_back(s[0][x].a);
    // Two pixels at each end unscaled, the middle by nearest neighbour; 255 is the window's and stays out.
    EXPECT_EQ(got, (std::vector<int>{0, 100, 100, 100, 0, 0, 100, 100, 30}));
}

TEST(NcWindow, PanelsHandTheirPressesToTheFrame) {
    host::SetBackend(host::Backend::HEADLESS);
    DragRecorder drags;
    NcWindow w;
    NcWindow::ParentCtrl<ParentCtrl> panel;
    w.Sizeable().SetRect(0, 0, 300, 200);
    // The panel covers the whole window, so the presses land on it and reach the frame through its
    // forwarding.
    w.Add(panel.SetRect(0, 0, 300, 200));
    w.Open();
    Press(w, Point(100, 100), 1000);
    EXPECT_EQ(drags.Take(), 0xF009) << "a free area of the panel moves the window";
    Press(w, Point(100, 10), 3000);
    Press(w, Point(100, 10), 3100);
    EXPECT_TRUE(w.IsMaximized()) << "a double click on the panel's caption band";
    w.Close();
}

TEST(AnimateNcWindow, SameFrameWithAnimatedButtons) {
    host::SetBackend(host::Backend::HEADLESS);
    DragRecorder drags;
    ctrls::AnimateNcWindow w;
    StaticRect later;
    w.Add(later.HSizePos().VSizePos(40, 0));
    EXPECT_EQ(w.GetLastChild(), &w.closebox);
    w.Sizeable().SetRect(0, 0, 300, 200);
    w.Open();
    w.Maximize();
    // Serves twice: alone it must drag nothing, and with the press 100 later it forms the double
    // click that restores the window.
    Press(w, Point(100, 10), 1000);
    EXPECT_EQ(drags.Take(), 0) << "a maximised window neither moves nor sizes";
    Press(w, Point(100, 10), 1100);
    EXPECT_FALSE(w.IsMaximized()) << "a double click on the caption restores it";
    EXPECT_TRUE(w.maxbox.IsShown());
    EXPECT_FALSE(w.restorebox.IsShown());
    w.Close();
}

TEST(NcWindow, AWindowClosedOrDeletedByItsOwnCloseBoxSurvivesTheClick) {
    host::SetBackend(host::Backend::HEADLESS);
    for (bool remove : {false, true}) {
        auto* w = new NcWindow;
        // Turns null when the window is destroyed, which lets the test ask about it after the
        // click without touching freed memory.
        Ptr<Ctrl> alive(w);
        w->SetRect(0, 0, 300, 200);
        w->Open();
        // Second pass: the handler deletes the window while its own button is still handling the
        // click.
        if (remove) w->WhenClose = [w] { delete w; };
        Point p = w->closebox.GetScreenRect().CenterPoint() - w->GetScreenRect().TopLeft();
        Press(*w, p, 1000);
        // Deletions put off during the click are carried out here, before the pointer is examined.
        Ctrl::ProcessDeferredDeletes();
        if (remove) {
            EXPECT_FALSE(alive);
        } else {
            EXPECT_FALSE(w->IsOpen());
            // Closing leaves the object to its owner, so this pass frees it; in the other it is
            // already gone.
            delete w;
        }
    }
}
