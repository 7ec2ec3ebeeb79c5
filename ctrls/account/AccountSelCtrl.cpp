/*
 * Shows an account picture as a tile that tells its owner when to resize it and when its delete
 * button is pressed. A new picture or size request runs through UpdateSize, which calls
 * WhenSizeChange before SetImage places the child buttons. Hover lives in three flags, for the
 * tile, the check box and the delete button: Paint reads them directly, while a repeating timer
 * turns them into the delete button's visibility. Either callback may destroy the control, hence
 * the kit::Ptr guards.
 */
#include "ctrls/account/AccountSelCtrl.h"
#include "ctrls/image/ImageUtil.h"
#include "kit/draw/Draw.h"

namespace ctrls {

namespace {
constexpr int kPollMs = 200;
constexpr int kTileSide = 75;
const kit::Color kHoverFrame(83, 123, 169);
}  // namespace

void AccountSelCtrl::OptionN::MouseEnter(kit::Point p, kit::dword keyflags) {
    hover = true;
    Option::MouseEnter(p, keyflags);
}

void AccountSelCtrl::OptionN::MouseLeave() {
    hover = false;
    Option::MouseLeave();
}

void AccountSelCtrl::ButtonN::MouseEnter(kit::Point p, kit::dword keyflags) {
    hover = true;
    Button::MouseEnter(p, keyflags);
}

void AccountSelCtrl::ButtonN::MouseLeave() {
    hover = false;
    Button::MouseLeave();
}

// The handler may delete the tile and this button with it: nothing is touched afterwards.
void AccountSelCtrl::ButtonN::LeftDown(kit::Point p, kit::dword keyflags) {
    kit::Ptr<kit::Ctrl> self(this);
    Button::LeftDown(p, keyflags);
    if (self && IsEnabled()) WhenPress();
}

AccountSelCtrl::AccountSelCtrl() {
    Transparent();
    del.WhenPress = [this] { WhenDelete(); };
    del.Tip("删除帐号");
    del.Hide();
    PollHover();
}

// Moving from the tile onto the delete button clears one flag and sets another; reading them
// together at the next tick keeps the button from vanishing under the mouse.
void AccountSelCtrl::PollHover() {
    KillSetTimeCallback(kPollMs, [this] { PollHover(); });
    if (!read_only) del.Show(AnyHover());
}

void AccountSelCtrl::UpdateSize() {
    int rw = req_size.cx, rh = req_size.cy;
    kit::Size s;
    if (picture.IsEmpty()) {
        s = rw && rh ? kit::Size(rw, rh) : rw ? kit::Size(rw, rw) : rh ? kit::Size(rh, rh) : kit::Size(1, 1);
    } else {
        int pw = picture.GetWidth(), ph = picture.GetHeight();
        // Multiplies before dividing, since 60 / 120 alone would truncate to 0: a 120 x 80 picture
        // asked for 60 x 0 becomes 80 * 60 / 120 = 40 high.
        s = rw && rh ? kit::Size(rw, rh)
            : rw     ? kit::Size(rw, ph * rw / pw)
            : rh     ? kit::Size(pw * rh / ph, rh)
                     : kit::Size(pw, ph);
    }
    disp_size = s;
    // Compares with the control's actual size, so the owner is told again on a later call if it
    // has not resized the control.
    if (disp_size != GetSize()) {
        kit::Ptr<kit::Ctrl> self(this);
        WhenSizeChange();
        if (!self) return;
    }
    Refresh();
}

void AccountSelCtrl::SetImage(const kit::Image& img) {
    picture = img;
    kit::Ptr<kit::Ctrl> self(this);
    UpdateSize();
    if (!self || GetSize().IsEmpty()) return;
    del.RightPos(2, 16).TopPos(2, 16);
    check.RightPos(8, 16).BottomPos(5, 16);
    Add(check);
    Add(del);
    Refresh();
}

void AccountSelCtrl::SetChecked(bool b) { check.Set(b); }

bool AccountSelCtrl::IsChecked() const { return check.Get() != 0; }

void AccountSelCtrl::HideControls() {
    check.Hide();
    del.Hide();
    read_only = true;
    Refresh();
}

void AccountSelCtrl::SetDisplaySize(kit::Size sz) {
    if (sz == req_size) return;
    req_size = sz;
    UpdateSize();
}

bool AccountSelCtrl::IsMouseIn() const {
    kit::Point p = kit::GetMousePos() - GetScreenRect().TopLeft();
    return kit::Rect(GetSize()).Contains(p);
}

void AccountSelCtrl::MouseEnter(kit::Point, kit::dword) {
    hover = true;
    Refresh();
}

void AccountSelCtrl::MouseLeave() {
    hover = false;
    Refresh();
}

const kit::Image& AccountSelCtrl::Tile() {
    // The serial id changes with the picture, so repaints reuse the thumbnail and a new picture
    // replaces it.
    if (tile_of != picture.GetSerialId()) {
        tile = imgutil::RoundCorners(imgutil::MakeSquareThumbnail(picture, kTileSide));
        tile_of = picture.GetSerialId();
    }
    return tile;
}

void AccountSelCtrl::Paint(kit::Draw& w) {
    kit::Rect r(GetSize());
    if (r.IsEmpty()) return;
    const kit::Image& t = Tile();
    if (read_only) {
        w.DrawImage(r, t);
        return;
    }
    kit::Rect outer(r.left, r.top + 5, r.right - 5, r.bottom);   // room for the delete button
    kit::Rect inner(outer.left + 3, outer.top + 3, outer.right - 2, outer.bottom - 2);
    w.DrawImage(inner, t);
    if (!AnyHover()) return;
    if (!hover_image.IsEmpty()) {
        w.DrawImage(outer, hover_image);
        return;
    }
    w.Begin();
    // Clipping out the middle leaves a frame 2 pixels wide; Begin and End confine that clip to
    // this one fill.
    w.ExcludeClip(inner.Deflated(2));
    w.DrawRect(inner, kHoverFrame);
    w.End();
}

}  // namespace ctrls
