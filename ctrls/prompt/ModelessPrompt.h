#pragma once
// A self-deleting, always-on-top notice with the prompt's look that returns at once: the
// caller creates it with new, fills it with Popup and forgets it. While open it disables its
// owner; any button, the close box or Escape re-enables the owner, runs the caller's close
// callback and deletes the window.
#include "ctrls/config/Option.h"
#include "ctrls/ncwindow/AnimateNcWindow.h"
#include "kit/core/Ptr.h"
#include "kit/ctrls/StaticText.h"
#include "kit/richtext/RichTextView.h"

namespace ctrls {

class ModelessPrompt : public AnimateNcWindow {
public:
    ModelessPrompt();
    bool Key(kit::dword key, int count) override;

    // button1 null: "确定". Each button runs its action (when set) and then closes.
    void Popup(kit::Ctrl* owner, const char* title, const char* qtf, const kit::Image& icon, kit::Callback on_close,
               const char* button1 = nullptr, kit::Callback action1 = {}, const char* button2 = nullptr,
               kit::Callback action2 = {}, const char* button3 = nullptr, kit::Callback action3 = {});
    // The same with the skin's information icon.
    void PopupInformation(kit::Ctrl* owner, const char* title, const char* qtf, kit::Callback on_close,
                          const char* button1 = nullptr, kit::Callback action1 = {}, const char* button2 = nullptr,
                          kit::Callback action2 = {}, const char* button3 = nullptr, kit::Callback action3 = {});

    void SetContentOffsets(kit::Point icon, kit::Point text);
    void SetDisableOwner(bool b) { disable_owner = b; }
    void SetWidth(int w) { width = w; }
    void SetLayoutMode(int mode) { layout_mode = mode; }
    void SetRemember(const char* key, const char* label);
    // Plain text shown below the message.
    void SetSecondText(const kit::String& text);
    // Stores 1 under the remember key when the box is ticked.
    void Remember();

    kit::CallbackN<const kit::String&> link_callback;
    kit::ImageCtrl icon;
    kit::RichTextCtrl text;
    kit::RichTextCtrl second_text;
    AnimatePicButton button[3];
    kit::String dialog_skin = "window_prompt";
    kit::String button_skin = "prompt_button";
    kit::Point label_offset = kit::Point(3, 3);
    kit::Rect margins;
    kit::Point icon_offset, text_offset, icon_offset2;
    int width = 358;
    bool no_focus_frame = true;
    int layout_mode = 1;
    int layout_x = 0, layout_y = 0;
    kit::Size button_size = kit::Size(72, 24);
    int default_focus = 0;
    kit::String remember_key;
    Option check;
    kit::Ptr<kit::Ctrl> owner;
    kit::Callback close_callback;
    bool disable_owner = true;

private:
    void CloseHandling();
    bool closing = false;
};

}  // namespace ctrls
