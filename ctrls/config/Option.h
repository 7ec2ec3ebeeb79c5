#pragma once
// The kit's check box drawn from pictures and text colours that the skin fills, so check boxes
// look the same everywhere.
#include "ctrls/text/TextStyle.h"
#include "kit/ctrls/Option.h"
#include "kit/image/Image.h"

namespace ctrls {

class Option : public kit::Option {
public:
    // Each group of four is indexed by the visual state: 0 normal, 1 hot, 2 pressed, 3 disabled.
    struct Style : kit::ChStyle<Style> {
        kit::Image unselected[4];
        kit::Image selected[4];
        kit::Image complex[4];   // third state (no value)
        kit::Image switch0[4];   // radio look, off
        kit::Image switch1[4];   // radio look, on
        TextStyle text;
    };
    static const Style& StyleDefault();

    Option();
    void Paint(kit::Draw& w) override;
    kit::Size GetMinSize() const override;

    // Keeps the address: the skin refills the record in place.
    void SetStyle(const Style* s);
    const Style* GetStyle() const { return style; }

    // The picture group for the current value.
    const kit::Image* Group() const;

protected:
    void RefreshPush() override;

    const Style* style;
};

}  // namespace ctrls
