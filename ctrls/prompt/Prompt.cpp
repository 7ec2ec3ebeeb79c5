#include "ctrls/prompt/Prompt.h"
#include <cstdio>
#include "base/config/Config.h"
#include "ctrls/config/Option.h"
#include "ctrls/prompt/PromptLayout.h"
#include "ctrls/prompt/PromptScript.h"
#include "ctrls/prompt/PromptSettings.h"
#include "ctrls/prompt/PromptSkin.h"
#include "kit/core/TimeCallback.h"
#include "kit/ctrls/ScrollBar.h"
#include "kit/ctrls/StaticText.h"
#include "kit/draw/TextUtil.h"
#include "kit/richtext/RichTextView.h"
#include "kit/shell/LaunchUrl.h"

namespace ctrls {

void PromptOwner::SetPrompt(kit::Callback close, bool* cancel_flag) {
    if (cancelled) {
        *cancelled = true;
        kit::Callback old = close_prompt;
        old();
    }
    close_prompt = std::move(close);
    cancelled = cancel_flag;
}

void PromptOwner::ClearPrompt() {
    close_prompt.Clear();
    cancelled = nullptr;
}

bool PromptDlgWnd__::HotKey(kit::dword key) {
    if (AnimateNcWindow::HotKey(key)) return true;
    if ((key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z')) {
        kit::dword upper = key >= 'a' ? key - 'a' + 'A' : key;
        return AnimateNcWindow::HotKey(kit::K_ALT | kit::K_DELTA | upper);
    }
    if (key == kit::K_ESCAPE && esc && first) first->PseudoPush();
    return false;
}

namespace {

constexpr const char* kDefaultCheckText = "下次不再提示";

// In the test mode the script runs inside the prompt's loop, once that loop runs.
void PostScript(PromptDlgWnd__& dlg, const kit::String& title, const kit::String& qtf) {
    if (!GetPromptScript()) return;
    kit::PostCallback([&dlg, title, qtf] {
        PromptScript script = GetPromptScript();
        if (!script) return;
        kit::Ctrl::Ref alive(&dlg);
        const int unanswered = dlg.GetExitCode();
        PromptShown shown{dlg, title, qtf};
        std::optional<int> answer = script(shown);
        // A prompt something else closed meanwhile (a quit) keeps that answer.
        if (answer && alive && dlg.InLoop() && dlg.GetExitCode() == unanswered) dlg.Break(*answer);
    }, &dlg);
}

}  // namespace

int PromptCore(kit::Ctrl* owner, const char* remember_key, kit::CallbackN<const kit::String&> link, const char* title,
               const kit::Image& icon, const char* qtf, bool okcancel, const char* button1, const char* button2,
               const char* button3, int width, const kit::Image& image1, const kit::Image& image2,
               const kit::Image& image3, const char* check_text) {
    const PromptSettings& st = GetPromptSettings();
    kit::Ctrl* top = owner ? owner->GetTopCtrl() : nullptr;
    kit::Ptr<kit::Ctrl> owner_alive = top;   // the owner may go while the prompt runs

    PromptDlgWnd__ dlg;
    BindPromptWindow(dlg, st.dialog_skin);
    kit::ImageCtrl icon_ctrl;
    icon_ctrl.SetImage(icon);
    kit::RichTextCtrl text;
    text.WhenLink = link;
    AnimatePicButton buttons[3];
    const char* labels[3] = {button1, button2, button3};
    const kit::Image* images[3] = {&image1, &image2, &image3};
    for (AnimatePicButton& b : buttons) {
        BindPromptButton(b, st.button_skin);
        if (st.no_focus_frame) b.NoFocusRect();
        b.SetLabelOffset(st.label_offset);
    }
    Option check;
    kit::ImageCtrl extra;

    kit::String body = qtf ? qtf : "";
    if (st.text_filter) body = st.text_filter(body);
    char ink[48];
    std::snprintf(ink, sizeof ink, "@(%d.%d.%d) ", st.text_color.GetR(), st.text_color.GetG(), st.text_color.GetB());
    text.SetQTF(kit::String("[G1+78A;") + ink + body, kit::GetRichTextStdScreenZoom());

    // The present buttons, in order (a missing one leaves no gap).
    std::vector<int> present;
    for (int i = 0; i < 3; ++i)
        if (labels[i]) present.push_back(i);
    int n = int(present.size());
    PromptMeasures m;
    m.font_cy = kit::StdFont().GetCy();
    m.button = kit::Size(kit::Ctrl::HZoom(st.layout.button.cx), kit::Ctrl::VZoom(st.layout.button.cy));
    for (int i : present) m.label_widths.push_back(kit::GetSmartTextSize(labels[i], kit::StdFont()).cx);
    m.icon = icon_ctrl.GetStdSize();
    m.text_width = text.GetWidth();
    m.text_height = [&](int cx) { return text.GetHeight(cx); };
    m.scroll_bar = kit::ScrollBar::StyleDefault().barsize;
    m.width = width;
    m.min_width = st.min_width;
    m.max_width = st.max_width;
    m.margins = st.margins;
    m.layout = st.layout;
    m.remember = remember_key != nullptr;
    m.extra_image = st.extra_image.GetSize();
    m.icon_offset = st.icon_offset + st.icon_offset2;
    m.text_offset = st.text_offset;
    PromptPlan plan = PlanModalPrompt(m);

    dlg.SetRect(0, 0, plan.size.cx, plan.size.cy);
    if (!icon.IsEmpty()) dlg.Add(icon_ctrl.SetRect(plan.icon));
    dlg.Add(text.SetRect(plan.text));
    if (!st.extra_image.IsEmpty()) {
        extra.SetImage(st.extra_image);
        dlg.Add(extra.SetPos(plan.extra_image));
    }
    if (remember_key) {
        check.SetLabel(check_text ? check_text : kDefaultCheckText);
        dlg.Add(check.SetPos(plan.check));
    }
    dlg.esc = okcancel && n == 1;
    for (int k = 0; k < n; ++k) {
        AnimatePicButton& b = buttons[present[size_t(k)]];
        b.SetLabel(labels[present[size_t(k)]]);
        if (!images[present[size_t(k)]]->IsEmpty()) b.SetImage(*images[present[size_t(k)]]);
        dlg.Add(b.SetPos(plan.buttons[size_t(k)]));
    }
    if (n) dlg.first = &buttons[present[0]];
    if (okcancel && n) {
        buttons[present[0]].Ok();
        if (n >= 2) buttons[present[size_t(n - 1)]].Cancel();
    }
    int second = st.second_returns_2 ? 2 : 0;
    const int codes[3] = {1, second, -1};
    for (int k = 0; k < n; ++k) {
        int code = codes[k];
        buttons[present[size_t(k)]].WhenAction = [&dlg, code] { dlg.Break(code); };
    }
    int close_code = n == 3 ? -1 : 0;
    dlg.WhenClose = [&dlg, close_code] { dlg.Break(close_code); };

    dlg.Open(top);
    kit::Ctrl* focus = nullptr;
    if (st.default_button >= 1 && st.default_button <= n) focus = &buttons[present[size_t(st.default_button - 1)]];
    else if (n) focus = &buttons[present[size_t(n - 1)]];
    if (focus)
        dlg.ActiveFocus(*focus);
    else
        dlg.SetFocus();
    kit::String caption = title ? title : "";
    dlg.SetCaption(caption);
    dlg.Title(caption);

    auto* prompt_owner = dynamic_cast<PromptOwner*>(top);
    bool cancelled = false;
    if (prompt_owner) prompt_owner->SetPrompt([&dlg] { dlg.Break(0); }, &cancelled);
    PostScript(dlg, caption, body);
    int result = dlg.Run();
    kit::KillPostCallback(&dlg);
    if (cancelled) return 0;
    // The answer is kept for every owner: a ticked box means the user asked for it.
    if (remember_key && check.Get() == 1) qvbase::Config::Instance().Set(remember_key, result);
    if (prompt_owner && owner_alive) prompt_owner->ClearPrompt();
    return result;
}

int Prompt(kit::Ctrl* owner, const char* title, const kit::Image& icon, const char* qtf, const char* button1,
           const char* button2, const char* button3, int width) {
    return PromptCore(owner, nullptr, [](const kit::String& url) { kit::LaunchUrl(url); }, title, icon, qtf, true,
                      button1, button2, button3, width, kit::Image(), kit::Image(), kit::Image());
}

namespace {

const char* DefaultTitle() { return GetPromptSettings().default_title.c_str(); }

int Variant(const kit::Image& icon, const char* qtf, const char* b1, const char* b2 = nullptr, const char* b3 = nullptr,
            const char* remember = nullptr, bool pictures = false) {
    kit::Image none;
    return PromptCore(nullptr, remember, [](const kit::String& url) { kit::LaunchUrl(url); }, DefaultTitle(), icon, qtf,
                      true, b1, b2, b3, 0, pictures ? PromptPicture(1) : none, pictures ? PromptPicture(2) : none, none);
}

// Runs fn with the extra picture and margins set for one call.
template <class Fn>
int WithPicture(const kit::Image& picture, const kit::Rect& margins, Fn fn) {
    PromptSettings& st = GetPromptSettings();
    kit::Image old_image = st.extra_image;
    kit::Rect old_margins = st.margins;
    st.extra_image = picture;
    st.margins = margins;
    int r = fn();
    st.extra_image = old_image;
    st.margins = old_margins;
    return r;
}

const char* OrOK(const char* button) { return button && *button ? button : "OK"; }

}  // namespace

int PromptWithLink(kit::CallbackN<const kit::String&> link, const char* title, const kit::Image& icon, const char* qtf,
                   const char* button1, const char* button2, const char* button3, int width) {
    return PromptCore(nullptr, nullptr, link, title, icon, qtf, true, button1, button2, button3, width, kit::Image(),
                      kit::Image(), kit::Image());
}

int PromptOK(const char* qtf) { return Variant(PromptInformationIcon(), qtf, "OK"); }
int PromptOKIcon(const kit::Image& icon, const char* qtf) { return Variant(icon, qtf, "OK"); }
int PromptOKCore(const char* qtf) { return Variant(PromptInformationIcon(), qtf, "OK"); }
int Exclamation(const char* qtf) { return Variant(PromptExclamationIcon(), qtf, "OK"); }
int ShowExc(const kit::String& text) { return Variant(PromptExclamationIcon(), kit::DeQtf(text).c_str(), "OK"); }
int PromptOKCancel(const char* qtf) { return Variant(PromptQuestionIcon(), qtf, "OK", "Cancel"); }
int PromptYesNoCancel(const char* qtf) {
    return Variant(PromptQuestionIcon(), qtf, "&Yes", "&No", "Cancel", nullptr, true);
}
int PromptAbortRetry(const char* qtf) {
    return PromptCore(nullptr, nullptr, {}, DefaultTitle(), PromptExclamationIcon(), qtf, true, "&Abort", "&Retry",
                      nullptr, 0, PromptPicture(3), PromptPicture(4), kit::Image());
}
int PromptRetryCancel(const char* qtf) {
    return PromptCore(nullptr, nullptr, {}, DefaultTitle(), PromptExclamationIcon(), qtf, true, "&Retry", "Cancel",
                      nullptr, 0, PromptPicture(4), kit::Image(), kit::Image());
}
int PromptAbortRetryIgnore(const char* qtf) {
    return PromptCore(nullptr, nullptr, {}, DefaultTitle(), PromptExclamationIcon(), qtf, true, "&Abort", "&Retry",
                      "&Ignore", 0, PromptPicture(3), PromptPicture(4), kit::Image());
}
int PromptYesNoRemember(const char* remember_key, const char* qtf) {
    return Variant(PromptQuestionIcon(), qtf, "&Yes", "&No", nullptr, remember_key, true);
}
int PromptRemember(const char* remember_key, const char* qtf, const char* button1, const char* button2,
                   const char* button3) {
    return Variant(PromptQuestionIcon(), qtf, button1, button2, button3, remember_key, true);
}

int PromptYesNo(const char* qtf, int default_button, bool second_returns_2) {
    PromptSettings& st = GetPromptSettings();
    int old_default = st.default_button;
    bool old_second = st.second_returns_2;
    if (default_button >= 0) st.default_button = default_button;
    st.second_returns_2 = second_returns_2;
    int r = Variant(PromptQuestionIcon(), qtf, "&Yes", "&No", nullptr, nullptr, true);
    st.default_button = old_default;
    st.second_returns_2 = old_second;
    return r;
}

int PromptOKPicture(const char* qtf, const kit::Image& picture, const kit::Rect& margins, const char* button) {
    return WithPicture(picture, margins, [&] { return Variant(PromptInformationIcon(), qtf, OrOK(button)); });
}

int ErrorOKPicture(const char* qtf, const kit::Image& picture, const kit::Rect& margins, const char* button) {
    return WithPicture(picture, margins, [&] { return Variant(PromptErrorIcon(), qtf, OrOK(button)); });
}

}  // namespace ctrls
