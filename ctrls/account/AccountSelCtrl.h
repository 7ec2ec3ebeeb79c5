#pragma once
// A saved account's picture as a small square tile with rounded corners, a check box in its
// bottom-right corner and a delete button in its top-right corner that shows while the mouse
// is over the tile. Read-only, it shows only the picture over the whole control.
#include "ctrls/config/Option.h"
#include "ctrls/text/ClickTrackingCtrl.h"
#include "kit/ctrls/Button.h"
#include "sigslot/sigslot.h"

namespace ctrls {

class AccountSelCtrl : public ClickTrackingCtrl<kit::Ctrl>, public sigslot::has_slots<> {
public:
    // The check box and the delete button know when the mouse is over them.
    class OptionN : public Option {
    public:
        void MouseEnter(kit::Point p, kit::dword keyflags) override;
        void MouseLeave() override;
        bool hover = false;
    };
    class ButtonN : public kit::Button {
    public:
        void MouseEnter(kit::Point p, kit::dword keyflags) override;
        void MouseLeave() override;
        void LeftDown(kit::Point p, kit::dword keyflags) override;
        bool hover = false;
        kit::Callback WhenPress;   // at the press, before the button is released
    };

    AccountSelCtrl();

    void Paint(kit::Draw& w) override;
    void MouseEnter(kit::Point p, kit::dword keyflags) override;
    void MouseLeave() override;
    // Computes the display size from the requested size and the picture.
    virtual void UpdateSize();

    // The picture; with a size of its own the control places and adds its check box and
    // delete button.
    void SetImage(const kit::Image& img);
    // Drawn over the hovered tile instead of the frame.
    void SetHoverImage(const kit::Image& img) { hover_image = img; }
    void SetChecked(bool b);
    bool IsChecked() const;
    // Read-only for good: the picture only.
    void HideControls();
    // Requested width and height; 0 lets the picture decide that side.
    void SetDisplaySize(kit::Size sz);
    kit::Size GetDisplaySize() const { return disp_size; }
    bool IsMouseIn() const;
    bool IsReadOnly() const { return read_only; }
    bool IsDeleteShown() const { return del.IsShown(); }

    kit::Callback WhenDelete;       // the delete button was pressed
    kit::Callback WhenSizeChange;   // the display size differs from the control's size

    OptionN check;
    ButtonN del;

private:
    void PollHover();
    bool AnyHover() const { return hover || check.hover || del.hover; }
    const kit::Image& Tile();

    kit::Image picture;
    kit::Image hover_image;
    kit::Size req_size = kit::Size(30, 30);
    kit::Size disp_size = kit::Size(0, 0);
    bool hover = false;
    bool read_only = false;
    kit::Image tile;               // the rounded thumbnail of picture, made once per picture
    kit::int64 tile_of = 0;        // serial id of the picture the tile was made from
};

}  // namespace ctrls
