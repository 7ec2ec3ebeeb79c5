#pragma once
// A check box (optionally three-state) or, with SwitchImage, a radio-looking option.
#include "kit/ctrls/ChStyle.h"
#include "kit/ctrls/Pusher.h"

namespace kit {

class Option : public Pusher {
public:
    struct Style : ChStyle<Style> {
        Value unselected[4], selected[4], complex[4];   // check box: off, on, third state
        Value switch0[4], switch1[4];                   // radio look: off, on
        Color textcolor[4];
        Size boxsize;      // the box when its look is not an image
        int gap = 0;       // between the box and the label
    };
    static const Style& StyleDefault();

    Option();
    void Paint(Draw& w) override;
    Size GetStdSize() const override;
    void SetData(const Value& v) override;
    Value GetData() const override;

    Option& SetStyle(const Style& s);
    const Style& GetStyle() const { return *style; }
    // 0, 1, or Null for the third state.
    Option& Set(int v);
    int Get() const { return value; }
    operator int() const { return value; }
    Option& ThreeState(bool b = true) { threestate = b; notnull = !b; return *this; }
    Option& NotNull(bool b = true) { notnull = b; if (b && IsNull(value)) Set(0); return *this; }
    Option& SwitchImage(bool b = true) { switchimage = b; Refresh(); return *this; }
    bool IsThreeState() const { return threestate; }

protected:
    void PerformAction() override;
    // The look of the box in visual state vs.
    const Value& BoxLook(int vs) const;

    const Style* style;
    int value = 0;
    bool threestate = false;
    bool notnull = true;
    bool switchimage = false;
};

}  // namespace kit
