#pragma once
// Tool buttons and the tool bar that lays them out from a Bar-building function.
#include <memory>
#include <vector>
#include "kit/ctrls/Bar.h"
#include "kit/ctrls/Pusher.h"
#include "kit/ctrls/SeparatorCtrl.h"

namespace kit {

class ToolButton : public Pusher {
public:
    // States: 0 normal, 1 hot, 2 pressed, 3 disabled, 4 checked, 5 checked and hot.
    struct Style : ChStyle<Style> {
        Value look[6];
        Font font;
        Color textcolor[6];
        bool light[6];         // the image lightened
        int contrast[6];       // image contrast change in percent
        Point offset[6];       // image shift
    };
    static const Style& StyleDefault();

    ToolButton();
    void Paint(Draw& w) override;
    Size GetStdSize() const override;

    ToolButton& SetStyle(const Style& s);
    const Style& GetStyle() const { return *style; }
    ToolButton& SetImage(const Image& img) { image = img; Refresh(); return *this; }
    ToolButton& Check(bool c) { checked = c; Refresh(); return *this; }
    bool IsChecked() const { return checked; }
    ToolButton& MaxIconSize(Size sz) { maxicon = sz; Refresh(); return *this; }
    ToolButton& MinSize(Size sz) { minsize = sz; return *this; }
    ToolButton& ShowLabel(bool b = true) { showlabel = b; Refresh(); return *this; }
    int ToolState() const;

private:
    const Style* style;
    Image image;
    Size maxicon = Size(INT_MAX, INT_MAX);
    Size minsize;
    bool checked = false;
    bool showlabel = false;
};

class ToolBar : public Ctrl, public Bar {
public:
    struct Style : ChStyle<Style> {
        ToolButton::Style buttonstyle;
        Size buttonminsize, maxiconsize;
        int buttonkind = 0;      // 0 images only, 1 images and labels
        Value look, arealook;
        SeparatorCtrl::Style breaksep, separator;
    };
    static const Style& StyleDefault();

    ToolBar();
    ~ToolBar() override;
    void Paint(Draw& w) override;
    void Layout() override;
    Size GetStdSize() const override;

    ToolBar& SetStyle(const Style& s);
    const Style& GetStyle() const { return *style; }
    void Set(CallbackN<Bar&> proc);
    int GetButtonCount() const { return int(buttons.size()); }
    ToolButton* GetButton(int item) const;   // the button of item i, null for separators

private:
    // Hands the record's button and separator settings to the bar's controls.
    void ApplyStyle();
    const Style* style;
    std::vector<std::unique_ptr<ToolButton>> buttons;   // one per item (null for separators)
    std::vector<std::unique_ptr<SeparatorCtrl>> seps;
};

}  // namespace kit
