#pragma once
// A field that captures one key combination (a hot key) and shows it as text.
#include "kit/core/Value.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/ctrls/ChStyle.h"
#include "kit/draw/Display.h"

namespace ctrls {

class KeyCtrl : public kit::Ctrl {
public:
    struct Style : kit::ChStyle<Style> {
        kit::Color enabled_textcolor, focused_textcolor, disabled_textcolor;
        kit::Value enabled_bg, focused_bg, disabled_bg;
    };
    static const Style& StyleDefault();

    KeyCtrl();

    // The value is the key code: the virtual-key number with the kit's flag and modifier bits.
    void SetData(const kit::Value& v) override;
    kit::Value GetData() const override { return key; }
    void Paint(kit::Draw& w) override;
    void LeftDown(kit::Point p, kit::dword keyflags) override;
    bool Key(kit::dword k, int count) override;
    void GotFocus() override;
    void LostFocus() override;

    void SetStyle(const Style* s);
    const Style* GetStyle() const { return style; }
    int GetKey() const { return key; }

    kit::Callback WhenGotFocus;
    kit::Callback WhenLostFocus;

private:
    void UpdateRefresh();

    int key = 0;
    const Style* style;
};

// Paints a key code as "Ctrl+Alt+Shift+Key"; one instance serves every key field.
class KeyDisplay : public kit::Display {
public:
    static const KeyDisplay& Instance();
    void Paint(kit::Draw& w, const kit::Rect& r, const kit::Value& q, kit::Color ink, kit::Color paper,
               std::uint32_t style) const override;
};

}  // namespace ctrls
