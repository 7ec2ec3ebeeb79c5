#pragma once
// One-line text entry: cursor, selection, clipboard, password mode, limits; EditString holds
// a String value.
#include "kit/core/WString.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/ctrls/ChStyle.h"
#include "kit/draw/Font.h"

namespace kit {

class EditField : public Ctrl {
public:
    struct Style : ChStyle<Style> {
        Color paper, disabled, focus, invalid;   // backgrounds
        Color text, textdisabled;
        Color selected, selectedtext;
        Value edge[4];        // normal, hot, focused, disabled
        bool activeedge = false;   // hot and focused edges are used
    };
    static const Style& StyleDefault();

    EditField();
    void Paint(Draw& w) override;
    bool Key(dword key, int count) override;
    void LeftDown(Point p, dword keyflags) override;
    void LeftDouble(Point p, dword keyflags) override;
    void MouseMove(Point p, dword keyflags) override;
    void LeftUp(Point p, dword keyflags) override;
    void MouseEnter(Point p, dword keyflags) override { Refresh(); }
    void MouseLeave() override { Refresh(); }
    void GotFocus() override;
    void LostFocus() override;
    Image CursorImage(Point p, dword keyflags) override;
    Size GetMinSize() const override;
    Size GetStdSize() const override;
    void SetData(const Value& v) override;
    Value GetData() const override;
    void Layout() override;

    EditField& SetStyle(const Style& s);
    const Style& GetStyle() const { return *style; }
    EditField& SetText(const WString& t);
    EditField& SetText(const String& t) { return SetText(t.ToWString()); }
    EditField& SetText(const char* t) { return SetText(String(t)); }
    const WString& GetText() const { return text; }
    EditField& Password(bool b = true);
    bool IsPassword() const { return password; }
    EditField& AutoFormat(bool b = true) { autoformat = b; return *this; }
    EditField& SetCharset(byte cs) { charset = cs; return *this; }
    EditField& SetFont(Font f);
    Font GetFont() const { return font; }
    // Select everything when the field is focused by a click.
    EditField& ClickSelect(bool b = true) { clickselect = b; return *this; }
    EditField& InitCaps(bool b = true) { initcaps = b; return *this; }
    // At most n UTF-16 units (0: no limit).
    EditField& MaxChars(int n) { maxchars = n; return *this; }
    int GetMaxChars() const { return maxchars; }
    // The width follows the text, up to maxcx (0: off).
    EditField& AutoSize(int maxcx = INT_MAX) { autosize = maxcx; SyncAutoSize(); return *this; }
    EditField& NoBackground(bool b = true) { nobg = b; Transparent(b); Refresh(); return *this; }
    EditField& AlignRight(bool b = true) { alignright = b; Refresh(); return *this; }
    EditField& SetInvalid(bool b = true) { invalid = b; Refresh(); return *this; }
    // A hint painted while the field is empty (Null ink: the disabled-text colour).
    EditField& NullText(const String& hint, Color ink = Null);
    const WString& GetNullText() const { return nulltext; }
    Color GetNullInk() const { return nullink; }

    // Selection and cursor, in UTF-16 units.
    void SetSelection(int anchor = 0, int cursor = INT_MAX);
    bool GetSelection(int& l, int& h) const;
    bool IsSelection() const { return anchor != cursor; }
    void SelectAll() { SetSelection(); }
    void ClearSelection() { anchor = cursor; Refresh(); }
    int GetCursor() const { return cursor; }
    void Move(int newcursor, bool select = false);
    // Replaces the selection with text (typed characters, input-method text, paste).
    void Insert(const WString& s);
    void RemoveSelection();
    void Copy();
    void Cut();
    void Paste();

    Callback WhenEnter;

protected:
    virtual bool IsInvalid() const { return invalid; }
    // The value was set: by every edit of the user and every SetText, the same text included.
    virtual void Updated() {}

private:
    WString ShownText() const;
    Rect TextRect() const;
    int TextX(int pos) const;      // x of a position in the text rectangle's coordinates
    int PosAt(int x) const;
    void ScrollIntoView();
    void SyncCaret();
    void SyncAutoSize();
    void Changed();
    int EdgeState() const;

    const Style* style;
    WString text;
    WString nulltext;
    Color nullink;
    Font font;
    int cursor = 0, anchor = 0;
    int sc = 0;            // horizontal scroll in pixels
    int maxchars = 0;
    char16_t pending_high = 0;   // a high surrogate waiting for its pair
    int autosize = 0;
    byte charset = 0;
    bool password = false;
    bool autoformat = true;
    bool clickselect = false;
    bool initcaps = false;
    bool nobg = false;
    bool alignright = false;
    bool invalid = false;
    bool selecting = false;
    bool focus_by_click = false;
};

// An EditField whose data is a String with a length limit and an optional "not empty" rule.
class EditString : public EditField {
public:
    Value GetData() const override;
    EditString& MaxLen(int n) { maxlen = n; MaxChars(n); return *this; }
    EditString& NotNull(bool b = true) { notnull = b; Refresh(); return *this; }
    int GetMaxLen() const { return maxlen; }

protected:
    bool IsInvalid() const override;

private:
    int maxlen = 0;
    bool notnull = false;
};

}  // namespace kit
