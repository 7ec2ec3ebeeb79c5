#include "ctrls/prompt/ModelessPrompt.h"
#include "base/config/Config.h"
#include "ctrls/prompt/PromptLayout.h"
#include "ctrls/prompt/PromptSettings.h"
#include "ctrls/prompt/PromptSkin.h"
#include "kit/ctrls/ScrollBar.h"
#include "kit/draw/TextUtil.h"

namespace ctrls {

ModelessPrompt::ModelessPrompt() {
    TopMost(true, true);
    minbox.Disable();
    maxbox.Disable();
    restorebox.Disable();
    WhenClose = [this] { CloseHandling(); };
}

bool ModelessPrompt::Key(kit::dword key, int count) {
    if (key == kit::K_ESCAPE || key == (kit::K_ESCAPE | kit::K_SHIFT)) {
        WhenClose();
        return true;
    }
    return AnimateNcWindow::Key(key, count);
}

void ModelessPrompt::SetContentOffsets(kit::Point icon_off, kit::Point text_off) {
    icon_offset = icon_off;
    text_offset = text_off;
}

void ModelessPrompt::SetRemember(const char* key, const char* label) {
    remember_key = key ? key : "";
    check.SetLabel(label ? label : "");
}

void ModelessPrompt::SetSecondText(const kit::String& t) {
    second_text.SetQTF("[+78G; " + kit::DeQtf(t) + "]", kit::GetRichTextStdScreenZoom());
}

void ModelessPrompt::Remember() {
    if (!remember_key.IsEmpty() && check.Get() == 1) qvbase::Config::Instance().Set(remember_key, 1);
}

void ModelessPrompt::CloseHandling() {
    // Reached once: a button, the close box and Escape may all come within one event.
    if (closing) return;
    closing = true;
    if (disable_owner && owner) owner->Enable();
    kit::Callback done = close_callback;
    done();
    DeleteLater();
}

void ModelessPrompt::PopupInformation(kit::Ctrl* own, const char* title, const char* qtf, kit::Callback on_close,
                                      const char* button1, kit::Callback action1, const char* button2,
                                      kit::Callback action2, const char* button3, kit::Callback action3) {
    Popup(own, title, qtf, PromptInformationIcon(), std::move(on_close), button1, std::move(action1), button2,
          std::move(action2), button3, std::move(action3));
}

void ModelessPrompt::Popup(kit::Ctrl* own, const char* title, const char* qtf, const kit::Image& img,
                           kit::Callback on_close, const char* button1, kit::Callback action1, const char* button2,
                           kit::Callback action2, const char* button3, kit::Callback action3) {
    owner = own;
    close_callback = std::move(on_close);
    text.WhenLink = link_callback;
    BindPromptWindow(*this, dialog_skin);
    for (AnimatePicButton& b : button) BindPromptButton(b, button_skin);
    const char* labels[3] = {button1 ? button1 : "确定", button2, button3};
    kit::Callback actions[3] = {std::move(action1), std::move(action2), std::move(action3)};
    if (!img.IsEmpty()) icon.SetImage(img);
    for (AnimatePicButton& b : button) {
        if (no_focus_frame) b.NoFocusRect();
        b.SetLabelOffset(label_offset);
    }
    for (int i = 0; i < 3; ++i) {
        kit::Callback action = actions[i];
        button[i].WhenAction = [this, action] {
            kit::Ptr<kit::Ctrl> self(this);
            action();
            if (self) WhenClose();
        };
    }
    text.SetQTF(qtf ? qtf : "", kit::GetRichTextStdScreenZoom());

    std::vector<int> present;
    for (int i = 0; i < 3; ++i)
        if (labels[i]) present.push_back(i);
    PromptMeasures m;
    m.font_cy = kit::StdFont().GetCy();
    m.button = kit::Size(HZoom(button_size.cx), VZoom(button_size.cy));
    for (int i : present) m.label_widths.push_back(kit::GetSmartTextSize(labels[i], kit::StdFont()).cx);
    m.icon = img.IsEmpty() ? kit::Size(0, 0) : icon.GetStdSize();
    m.text_width = text.GetWidth();
    m.text_height = [this](int cx) { return text.GetHeight(cx); };
    if (!second_text.Get().IsEmpty()) m.second_height = [this](int cx) { return second_text.GetHeight(cx); };
    m.scroll_bar = kit::ScrollBar::StyleDefault().barsize;
    m.width = width;
    m.margins = margins;
    m.layout.mode = layout_mode;
    m.layout.x = layout_x;
    m.layout.y = layout_y;
    m.remember = !remember_key.IsEmpty();
    m.icon_offset = icon_offset + icon_offset2;
    m.text_offset = text_offset;
    PromptPlan plan = PlanModelessPrompt(m);

    if (!img.IsEmpty()) Add(icon.SetRect(plan.icon));
    Add(text.SetRect(plan.text));
    if (m.second_height) Add(second_text.SetPos(plan.second_text));
    if (m.remember) Add(check.SetPos(plan.check));
    for (size_t k = 0; k < present.size(); ++k) {
        AnimatePicButton& b = button[present[k]];
        b.SetLabel(labels[present[k]]);
        Add(b.SetPos(plan.buttons[k]));
    }
    SetRect(0, 0, plan.size.cx, plan.size.cy);
    Open(own);
    if (disable_owner && owner) owner->Disable();
    if (!present.empty()) ActiveFocus(button[present[size_t(std::clamp(default_focus, 0, int(present.size()) - 1))]]);
    kit::String caption = title ? title : "";
    SetCaption(caption);
    Title(caption);
}

}  // namespace ctrls
