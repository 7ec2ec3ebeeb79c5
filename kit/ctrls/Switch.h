#pragma once
// A group of radio cases in one control; its data is the value of the chosen case.
#include <vector>
#include "kit/core/Value.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/ctrls/ChStyle.h"
#include "kit/draw/Font.h"
#include "kit/image/Image.h"

namespace kit {

class Switch : public Ctrl {
public:
    struct Style : ChStyle<Style> {
        Image unpressed[4];   // the radio mark of a case not chosen, per state
        Image pressed[4];     // of the chosen case
        Color bg;             // Null: transparent
        int linecy = 0;       // height of one case
    };
    static const Style& StyleDefault();

    Switch();
    void Paint(Draw& w) override;
    void LeftDown(Point p, dword keyflags) override;
    void LeftUp(Point p, dword keyflags) override;
    void MouseMove(Point p, dword keyflags) override;
    void MouseLeave() override;
    bool Key(dword key, int count) override;
    void GotFocus() override { Refresh(); }
    void LostFocus() override { Refresh(); }
    void SetData(const Value& v) override;
    Value GetData() const override;
    Size GetStdSize() const override;

    Switch& SetStyle(const Style& s);
    const Style& GetStyle() const { return *style; }
    Switch& SetFont(Font f) { font = f; Refresh(); return *this; }
    // Cases from lines of text, valued 0, 1, 2 ...
    Switch& SetLabel(const String& lines);
    Switch& Add(const Value& value, const String& label);
    Switch& Reset();
    int GetCount() const { return int(cases.size()); }
    int GetIndex() const { return index; }
    Switch& SetIndex(int i);

    // The state a case paints with: 3 disabled, 2 being pushed, 1 hot, else 0.
    int CaseState(int i) const;

private:
    struct Case {
        Value value;
        String label;
        int accesskey = 0;
    };
    bool IsHorz() const;
    int LineCy() const;
    Rect CaseRect(int i) const;
    int CaseAt(Point p) const;

    const Style* style;
    Font font;
    std::vector<Case> cases;
    int index = -1;
    int hot = -1;
    int pushed = -1;
};

}  // namespace kit
