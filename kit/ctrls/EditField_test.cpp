#include "kit/ctrls/EditField.h"
#include "kit/ctrls/EditMinMax.h"
#include "kit/ctrls/Looks.h"
#include "kit/ctrls/test/Paint.h"

using namespace kit;
using namespace kit::test;

namespace {
EditField::Style& ProbeStyle() {
    static EditField::Style s = [] {
        EditField::Style s = EditField::StyleDefault();
        s.paper = Probe(0);
        s.focus = Probe(1);
        s.disabled = Probe(2);
        s.invalid = Probe(3);
        for (int i = 0; i < 4; ++i) s.edge[i] = BorderLook(Probe(4 + i), 2);
        s.activeedge = true;
        return s;
    }();
    return s;
}

void Type(Window& w, const char* s) {
    for (; *s; ++s) w.Key(dword(*s));
}
}  // namespace

TEST(EditField, PaperAndEdgeFollowTheState) {
    Window w;
    EditString e;
    e.SetStyle(ProbeStyle());
    Ctrl other;
    w.win << e.SetRect(10, 10, 80, 20) << other.SetRect(100, 100, 10, 10);
    w.Open();
    struct Case { const char* name; std::function<void()> set; int paper, edge; };
    const Case cases[] = {
        {"normal", [] {}, 0, 4},
        {"hot", [&] { w.Move(Point(50, 20)); }, 0, 5},
        {"focused", [&] { e.SetFocus(); }, 1, 6},
        {"invalid", [&] { e.NotNull(); }, 3, 6},
        {"disabled", [&] { e.Disable(); }, 2, 7},
    };
    for (const auto& c : cases) {
        c.set();
        Image img = w.Render();
        EXPECT_EQ(Hex(At(img, 80, 20)), Hex(Probe(c.paper))) << c.name;
        EXPECT_EQ(Hex(At(img, 10, 20)), Hex(Probe(c.edge))) << c.name;
    }
}

TEST(EditField, NoTextRoomLeavesTheDrawStateBalanced) {
    // An edit too small for any text must still close its clip level, or the controls painted
    // after it are clipped away.
    Window w;
    EditString tiny, after;
    tiny.SetStyle(ProbeStyle());
    after.SetStyle(ProbeStyle());
    w.win << tiny.SetRect(10, 10, 4, 4) << after.SetRect(40, 40, 60, 20);
    w.Open();
    Image img = w.Render();
    EXPECT_EQ(Hex(At(img, 70, 50)), Hex(Probe(0)));
}

TEST(EditField, TypingSelectionEditingAndLimits) {
    Window w;
    EditField e;
    int changes = 0;
    e.WhenAction = [&] { ++changes; };
    w.win << e.SetRect(0, 0, 200, 20);
    w.Open();
    e.SetFocus();
    Type(w, "hello world");
    EXPECT_EQ(e.GetText().ToString(), "hello world");
    EXPECT_EQ(changes, 11);
    w.Key(K_SHIFT | K_CTRL | K_LEFT);            // select "world"
    Type(w, "there");
    EXPECT_EQ(e.GetText().ToString(), "hello there");
    w.Key(K_HOME);
    w.Key(K_DELETE);
    w.Key(K_END);
    w.Key(K_BACKSPACE);
    EXPECT_EQ(e.GetText().ToString(), "ello ther");
    e.MaxChars(10);
    Type(w, "xyz");
    EXPECT_EQ(e.GetText().ToString(), "ello therx");
    w.Key(0x4E2D);                               // a CJK character at the limit: refused
    EXPECT_EQ(e.GetText().GetLength(), 10);
    e.MaxChars(0);
    e.Insert(WString(u"中\n文"));                // input-method text: no control characters
    EXPECT_EQ(e.GetText().ToString(), "ello therx中文");
    e.SetText("");
    e.MaxChars(3);
    w.Key(0xD83D);                               // a character beyond the BMP comes as a pair
    w.Key(0xDE00);
    EXPECT_EQ(e.GetText().GetLength(), 2);
    w.Key(0xD83D);                               // one unit of room: the pair stays whole
    w.Key(0xDE00);
    EXPECT_EQ(e.GetText().GetLength(), 2);
    e.SetText(WString(u"ab\U0001F600"));
    EXPECT_EQ(e.GetText().ToString(), "ab");
    e.MaxChars(0).SetText("ello therx中文");
    e.SetReadOnly();
    Type(w, "q");
    EXPECT_EQ(e.GetText().ToString(), "ello therx中文");
}

TEST(EditField, MouseClickDragAndClickSelect) {
    Window w;
    EditField e, f;
    e.SetText("abcdefgh");
    f.SetText("select me").ClickSelect();
    w.win << e.SetRect(0, 0, 200, 20) << f.SetRect(0, 30, 200, 20);
    w.Open();
    w.Down(Point(2, 10));
    EXPECT_EQ(e.GetCursor(), 0);
    w.Drag(Point(199, 10));
    w.Up(Point(199, 10));
    int l, h;
    ASSERT_TRUE(e.GetSelection(l, h));
    EXPECT_EQ(l, 0);
    EXPECT_EQ(h, 8);
    w.Click(Point(5, 40), 5000);
    ASSERT_TRUE(f.GetSelection(l, h));
    EXPECT_EQ(h - l, 9);
    w.Click(Point(5, 40), 9000);                 // a second click places the cursor
    EXPECT_FALSE(f.IsSelection());
}

TEST(EditField, PasswordShowsStarsAndNeverCopies) {
    Window w;
    EditField e;
    e.Password().SetText("secret");
    e.SetStyle(ProbeStyle());
    w.win << e.SetRect(0, 0, 200, 20);
    w.Open();
    EXPECT_TRUE(e.IsNoInputMethod());
    WriteClipboardText("before");
    e.SetFocus();
    e.SelectAll();
    w.Key(K_CTRL | K_C);
    w.Key(K_CTRL | K_X);
    EXPECT_EQ(ReadClipboardText(), "before");
    EXPECT_EQ(e.GetText().ToString(), "secret");
    e.Password(false).SelectAll();
    w.Key(K_CTRL | K_X);
    EXPECT_EQ(ReadClipboardText(), "secret");
    EXPECT_TRUE(e.GetText().empty());
    w.Key(K_CTRL | K_V);
    w.Key(K_CTRL | K_V);
    EXPECT_EQ(e.GetText().ToString(), "secretsecret");
}

TEST(EditField, AutoSizeFollowsTheText) {
    Window w;
    EditField e;
    w.win << e.SetRect(0, 0, 20, 20);
    w.Open();
    e.AutoSize(150);
    int empty = e.GetRect().Width();
    e.SetText("some longer text");
    EXPECT_GT(e.GetRect().Width(), empty);
    e.SetText(String(200, 'W'));
    EXPECT_EQ(e.GetRect().Width(), 150);
}

TEST(EditMinMax, DataIsANumberInRangeOrNull) {
    Window w;
    EditMinMax<int> e(0, 59);
    w.win << e.SetRect(10, 10, 80, 20);
    w.Open();
    e.SetFocus();
    struct Case { const char* text; Value data; } cases[] = {
        {"0", 0}, {"59", 59}, {" 7 ", 7}, {"60", Value()}, {"-1", Value()}, {"", Value()}, {"5x", Value()},
        {"99999999999999999999", Value()},
    };
    for (const Case& c : cases) {
        e.SetText(c.text);
        EXPECT_EQ(e.GetData(), c.data) << c.text;
    }
    e.SetText("");
    Type(w, "a1b2");
    EXPECT_EQ(e.GetText(), ToUtf16("12")) << "only digits and signs are typed";
    e.SetData(Value());
    EXPECT_EQ(e.GetText(), WString());
}

TEST(EditField, HintWhileEmpty) {
    Window w;
    EditString e;
    e.NullText("hint text here", Color(255, 0, 0));
    w.win << e.SetRect(0, 0, 200, 24);
    w.Open();
    auto reddish = [&] {
        Image img = w.Render();
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 200; ++x)
                if (Color c = At(img, x, y); !IsNull(c) && c.GetR() > 200 && c.GetG() < 80) return true;
        return false;
    };
    EXPECT_TRUE(reddish());
    e.SetText("x");
    EXPECT_FALSE(reddish());
}
