/*
 * Implements one-line text entry over a UTF-16 string. The selection lies between anchor and
 * cursor, in either order, and is empty when they are equal. Edits by the user change the text
 * first and then go through Changed, which resizes, scrolls, repaints and notifies in that order.
 * SetText takes its own path and calls Updated but not Action, so setting a value from the program
 * is not reported as a user's edit. Painting, caret and mouse share TextX, which maps a position
 * to pixels with alignment and scroll included.
 */
#include "kit/ctrls/EditField.h"
#include "kit/ctrls/Looks.h"
#include "kit/draw/ChPaint.h"
#include "kit/draw/Draw.h"
#include "kit/draw/SColor.h"

namespace kit {

namespace {
void InitEditField(EditField::Style& s) {
    s.paper = SColorPaper();
    s.disabled = SColorFace();
    s.focus = SColorPaper();
    s.invalid = Blend(SColorPaper(), Color(255, 0, 0), 32);
    s.text = SColorText();
    s.textdisabled = SColorDisabled();
    s.selected = SColorHighlight();
    s.selectedtext = SColorHighlightText();
    for (int i = 0; i < 4; ++i) s.edge[i] = BorderLook(i == 2 ? SColorHighlight() : SColorShadow());
    s.activeedge = false;
}

// The first n units of s, one less where the n-th would split a surrogate pair.
WString CutUnits(const WString& s, int n) {
    if (n >= s.GetLength()) return s;
    // Insert passes the room left, which is negative when the text already exceeds a limit set
    // later.
    n = std::max(0, n);
    if (n > 0 && s[n - 1] >= 0xD800 && s[n - 1] <= 0xDBFF) --n;
    return s.Left(n);
}

// OR with 0x20 folds ASCII capitals to small letters. Units from 0x80 up count as word characters,
// surrogates included, so a word step doesn't stop inside a pair.
bool IsWordChar(char16_t c) { return c == '_' || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || c >= 0x80; }
}  // namespace

const EditField::Style& EditField::StyleDefault() { return ChStyleInstance<Style, InitEditField>(); }

EditField::EditField() : style(&StyleDefault()), font(StdFont()) { WantFocus(); }

EditField& EditField::NullText(const String& hint, Color ink) {
    nulltext = hint.ToWString();
    nullink = ink;
    Refresh();
    return *this;
}

EditField& EditField::SetStyle(const Style& s) {
    if (style != &s) {
        style = &s;
        Refresh();
    }
    return *this;
}

EditField& EditField::SetFont(Font f) {
    font = f;
    SyncAutoSize();
    Refresh();
    return *this;
}

EditField& EditField::Password(bool b) {
    password = b;
    NoInputMethod(b);
    Refresh();
    return *this;
}

EditField& EditField::SetText(const WString& t) {
    WString n = maxchars > 0 ? CutUnits(t, maxchars) : t;
    // Setting the same text keeps cursor, selection and scroll, but Updated still runs.
    if (n == text) {
        Updated();
        return *this;
    }
    text = n;
    cursor = anchor = std::min(cursor, text.GetLength());
    sc = 0;
    SyncAutoSize();
    ScrollIntoView();
    Refresh();
    Updated();
    return *this;
}

void EditField::SetData(const Value& v) { SetText(v.ToString()); }
Value EditField::GetData() const { return text.ToString(); }

Size EditField::GetMinSize() const {
    Rect m = ChMargins(style->edge[0]);
    return Size(m.left + m.right + 8, font.GetCy() + m.top + m.bottom + 2);
}

Size EditField::GetStdSize() const {
    Size s = GetMinSize();
    s.cx += GetTextSize(ShownText(), font).cx;
    return s;
}

WString EditField::ShownText() const {
    if (!password) return text;
    // One star per UTF-16 unit keeps positions in the shown text equal to those in the real one; a
    // surrogate pair shows as two stars.
    return WString(std::u16string(size_t(text.GetLength()), u'*'));
}

Rect EditField::TextRect() const {
    Rect r(GetSize());
    // Margins come from edge[0] whatever the state, so the text doesn't shift when the edge
    // changes.
    r.Deflate(ChMargins(style->edge[0]));
    r.Deflate(1, 0, 1, 0);
    return r;
}

int EditField::TextX(int pos) const {
    WString s = ShownText();
    int x = GetTextSize(s, font, std::clamp(pos, 0, s.GetLength())).cx;
    // Right alignment adds only the free space; text wider than the field gets none and scrolls as
    // usual.
    if (alignright) x += std::max(0, TextRect().Width() - GetTextSize(s, font).cx);
    return x - sc;
}

// The position nearest to x; positions grow monotonically, so a binary search finds it.
int EditField::PosAt(int x) const {
    int lo = 0, hi = text.GetLength();
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (TextX(mid + 1) <= x) lo = mid + 1;
        else hi = mid;
    }
    // The search ends on the last position at or left of x; this picks the closer neighbour. With
    // positions at 0, 10 and 20, x = 16 goes from 1 to 2, while x = 15 is a tie and stays at 1.
    if (lo < text.GetLength() && std::abs(TextX(lo + 1) - x) < std::abs(TextX(lo) - x)) ++lo;
    return lo;
}

void EditField::ScrollIntoView() {
    int w = TextRect().Width();
    if (w <= 0) {
        sc = 0;
        return;
    }
    int x = TextX(cursor);
    // Scrolls just far enough: in a width of 100, a cursor at x = 120 adds 21 and lands on 99, the
    // last visible pixel. A cursor left of the field lands on 0.
    if (x < 0) sc += x;
    else if (x >= w) sc += x - w + 1;
    sc = std::max(0, sc);
    SyncCaret();
}

void EditField::SyncCaret() {
    if (!HasFocus()) {
        KillCaret();
        return;
    }
    Rect r = TextRect();
    int cy = font.GetCy();
    SetCaret(r.left + TextX(cursor), r.top + (r.Height() - cy) / 2, 1, cy);
}

void EditField::SyncAutoSize() {
    if (autosize <= 0) return;
    Rect r = GetRect();
    // The limit caps the width: with autosize 200, a standard width of 250 gives 200 and one of
    // 120 gives 120.
    int cx = std::min(autosize, GetStdSize().cx);
    if (cx != r.Width()) SetRect(r.left, r.top, cx, r.Height());
}

int EditField::EdgeState() const {
    if (!IsShowEnabled()) return 3;
    if (style->activeedge) {
        if (HasFocus()) return 2;
        if (HasMouse()) return 1;
    }
    return 0;
}

void EditField::Paint(Draw& w) {
    const Style& s = *style;
    Size sz = GetSize();
    bool enabled = IsShowEnabled();
    // Disabled or read-only wins over invalid, and invalid over focus, so a focused field still
    // shows a wrong value.
    Color paper = !enabled || IsReadOnly() ? s.disabled : IsInvalid() ? s.invalid : HasFocus() ? s.focus : s.paper;
    Rect m = ChMargins(s.edge[0]);
    if (!nobg) w.DrawRect(Rect(sz).Deflated(m.left, m.top, m.right, m.bottom), paper);
    ChPaintEdge(w, Rect(sz), s.edge[EdgeState()]);
    Rect r = TextRect();
    if (!w.Clip(r)) {
        w.End();
        return;
    }
    WString t = ShownText();
    int y = r.top + (r.Height() - font.GetCy()) / 2;
    Color ink = enabled ? s.text : s.textdisabled;
    if (t.IsEmpty() && !nulltext.IsEmpty())
        w.DrawText(r.left + TextX(0), y, nulltext, font, IsNull(nullink) ? SColorDisabled() : nullink);
    w.DrawText(r.left + TextX(0), y, t, font, ink);
    int l, h;
    if (GetSelection(l, h) && HasFocus()) {
        int x0 = r.left + TextX(l), x1 = r.left + TextX(h);
        // The selected part is painted over the normal text, and only with the focus; the
        // selection itself survives losing it.
        w.DrawRect(x0, y, x1 - x0, font.GetCy(), s.selected);
        w.DrawText(x0, y, t.Mid(l, h - l), font, s.selectedtext);
    }
    w.End();
}

void EditField::SetSelection(int a, int c) {
    anchor = std::clamp(a, 0, text.GetLength());
    cursor = std::clamp(c, 0, text.GetLength());
    ScrollIntoView();
    Refresh();
}

bool EditField::GetSelection(int& l, int& h) const {
    l = std::min(anchor, cursor);
    h = std::max(anchor, cursor);
    return l < h;
}

void EditField::Move(int c, bool select) {
    cursor = std::clamp(c, 0, text.GetLength());
    if (!select) anchor = cursor;
    ScrollIntoView();
    Refresh();
}

void EditField::Changed() {
    SetModify();
    // The width must be settled before scrolling, which measures against it. Updated precedes
    // Action, so a subclass has taken in the new value before the action callback runs.
    SyncAutoSize();
    ScrollIntoView();
    Refresh();
    Updated();
    Action();
}

void EditField::RemoveSelection() {
    int l, h;
    if (!GetSelection(l, h)) return;
    // Changes only text and cursor; Cut and Key call Changed afterwards, and Insert does so once
    // for removal and insertion together.
    text.erase(size_t(l), size_t(h - l));
    cursor = anchor = l;
}

void EditField::Insert(const WString& s) {
    if (IsReadOnly()) return;
    WString in;
    for (char16_t c : s)
        if (c >= 32 && c != 127) in.Cat(c);   // one line: control characters never enter
    RemoveSelection();
    // Measured after the selection is gone, so replaced text frees its room: with a limit of 5 and
    // "ell" selected in "hello", 3 units fit.
    if (maxchars > 0) in = CutUnits(in, maxchars - text.GetLength());
    if (initcaps && cursor == 0 && !in.empty() && in[0] >= 'a' && in[0] <= 'z') in[0] = char16_t(in[0] - 32);
    text.insert(size_t(cursor), in);
    cursor = anchor = cursor + in.GetLength();
    Changed();
}

void EditField::Copy() {
    int l, h;
    if (password || !GetSelection(l, h)) return;   // a password never reaches the clipboard
    WriteClipboardText(text.Mid(l, h - l).ToString());
}

void EditField::Cut() {
    // The password test is needed here as well: Copy would quietly do nothing and the text would
    // still be removed.
    if (password || IsReadOnly() || !IsSelection()) return;
    Copy();
    RemoveSelection();
    Changed();
}

void EditField::Paste() {
    if (IsReadOnly()) return;
    Insert(ReadClipboardText().ToWString());
}

bool EditField::Key(dword key, int) {
    bool shift = key & K_SHIFT;
    dword k = key & ~K_SHIFT;
    // To the left it skips separators and then the word, to the right the word and then
    // separators, so both stop at a word's start: in "ab cd", from 5 to 3 and from 0 to 3.
    auto word = [&](int d) {
        int c = cursor;
        if (d < 0) {
            while (c > 0 && !IsWordChar(text[c - 1])) --c;
            while (c > 0 && IsWordChar(text[c - 1])) --c;
        } else {
            while (c < text.GetLength() && IsWordChar(text[c])) ++c;
            while (c < text.GetLength() && !IsWordChar(text[c])) ++c;
        }
        return c;
    };
    switch (k) {
    // Without Shift, an arrow collapses a selection to its end on that side instead of moving by
    // one.
    case K_LEFT: Move(!shift && IsSelection() ? std::min(anchor, cursor) : cursor - 1, shift); return true;
    case K_RIGHT: Move(!shift && IsSelection() ? std::max(anchor, cursor) : cursor + 1, shift); return true;
    case K_CTRL | K_LEFT: Move(word(-1), shift); return true;
    case K_CTRL | K_RIGHT: Move(word(1), shift); return true;
    case K_HOME: Move(0, shift); return true;
    case K_END: Move(text.GetLength(), shift); return true;
    case K_CTRL | K_A: SelectAll(); return true;
    case K_CTRL | K_C: case K_CTRL | K_INSERT: Copy(); return true;
    case K_CTRL | K_X: Cut(); return true;
    case K_CTRL | K_V: Paste(); return true;
    case K_ENTER: {
        // Without a handler Enter is reported as unhandled.
        if (!WhenEnter) return false;
        WhenEnter();
        return true;
    }
    case K_BACKSPACE: case K_DELETE:
        if (IsReadOnly()) return true;
        if (!IsSelection()) {
            if (k == K_BACKSPACE ? cursor == 0 : cursor >= text.GetLength()) return true;
            // Makes the unit to delete a selection, so one removal path serves both cases:
            // Backspace at 3 sets the anchor to 2 and deletes unit 2.
            anchor = k == K_BACKSPACE ? cursor - 1 : cursor + 1;
        }
        RemoveSelection();
        Changed();
        return true;
    }
    if (!(key & (K_DELTA | K_CTRL | K_ALT | K_KEYUP)) && key >= 32 && key != 127) {
        // Characters beyond the BMP come as their two surrogates, one key each.
        char16_t c = char16_t(key);
        if (c >= 0xD800 && c <= 0xDBFF) {
            pending_high = c;
            return true;
        }
        WString s;
        if (c >= 0xDC00 && c <= 0xDFFF) {
            // A low surrogate with no high one before it is swallowed, so no lone half enters from
            // the keyboard this way.
            if (!pending_high) return true;
            s.Cat(pending_high);
        }
        pending_high = 0;
        s.Cat(c);
        Insert(s);
        return true;
    }
    return false;
}

void EditField::GotFocus() {
    // Focus that arrives without a click selects all here; for a click, LeftDown decides after
    // SetFocus.
    if (clickselect && !focus_by_click) SelectAll();
    SyncCaret();
    Refresh();
}

void EditField::LostFocus() {
    KillCaret();
    Refresh();
}

void EditField::LeftDown(Point p, dword keyflags) {
    if (!IsEnabled()) return;
    bool had = HasFocus();
    focus_by_click = true;
    SetFocus();
    focus_by_click = false;
    // The click that brings the focus selects all and starts no drag; only later clicks place the
    // cursor.
    if (!had && clickselect) {
        SelectAll();
        return;
    }
    Move(PosAt(p.x - TextRect().left), keyflags & K_SHIFT);
    selecting = true;
    SetCapture();
}

void EditField::LeftDouble(Point, dword) {
    int l = cursor, h = cursor;
    while (l > 0 && IsWordChar(text[l - 1])) --l;
    while (h < text.GetLength() && IsWordChar(text[h])) ++h;
    SetSelection(l, h);
}

void EditField::MouseMove(Point p, dword keyflags) {
    // The anchor stays where the button went down, as Move with select leaves it alone.
    if (selecting && (keyflags & K_MOUSELEFT)) Move(PosAt(p.x - TextRect().left), true);
}

void EditField::LeftUp(Point, dword) {
    selecting = false;
    ReleaseCapture();
}

void EditField::Layout() {
    // Starts from no scroll, so a field that grew shows its text from the start again if the
    // cursor fits.
    sc = 0;
    ScrollIntoView();
}

Image EditField::CursorImage(Point, dword) { return Image::IBeam(); }

Value EditString::GetData() const {
    String s = GetText().ToString();
    return s;
}

bool EditString::IsInvalid() const {
    // MaxLen doesn't cut text already present: with "hello" in the field, MaxLen(3) makes it
    // invalid, as 5 > 3.
    return EditField::IsInvalid() || (notnull && GetText().empty()) || (maxlen > 0 && GetText().GetLength() > maxlen);
}

}  // namespace kit
