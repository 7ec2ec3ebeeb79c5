#pragma once
// Tool tips: the pop-up showing a control's Tip text while the pointer rests on it.
#include "kit/core/Value.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/ctrls/ChStyle.h"
#include "kit/draw/Font.h"

namespace kit {

class ToolTip : public Ctrl {
public:
    struct Style : ChStyle<Style> {
        Value bg;
        Color text_color;
        Font font;
        Rect margin;      // around the text
    };
    static const Style& StyleDefault();
    // The style every control's tip shows with.
    static void SetTipStyle(const Style& s);
    static const Style& GetTipStyle();

    ToolTip();
    void Paint(Draw& w) override;
    // Text size plus margins; lines wrap at maxcx less the right margin.
    Size GetMinSize() const override;
    Size GetSizeFor(int maxcx) const;

    ToolTip& SetStyle(const Style& s);
    const Style& GetStyle() const { return *style; }
    ToolTip& Set(const String& t) { text = t; Refresh(); return *this; }
    const String& Get() const { return text; }
    // Opens near the pointer at p (screen), kept on the work area.
    void PopUpAt(Point p, Ctrl* owner);

    // The pop-up showing a control's tip now, or null.
    static ToolTip* GetOpen();
    // Hides the tip shown now.
    static void CloseOpen();
    // Ms the pointer rests before a tip shows.
    static constexpr int kDelayMs = 500;
    // Checks the control under the pointer and opens or closes its tip; a timer runs it.
    static void Poll();

private:
    const Style* style;
    String text;
};

// Starts watching the pointer for controls with tips; controls with tips call it.
void InstallToolTips();

}  // namespace kit
