#pragma once
// The skinned modal prompt: a custom-frame dialog with an icon, a QTF text, up to three
// animated picture buttons and an optional check box that remembers the answer. It answers the
// code of the button that closed it: 1 first, 0 second (2 when so set), -1 third; the close
// box -1 with three buttons, else 0.
#include "ctrls/ncwindow/AnimateNcWindow.h"
#include "kit/core/Callback.h"
#include "kit/core/String.h"
#include "kit/image/Image.h"

namespace ctrls {

// An owner that can cancel its open prompt: a second prompt registered with it closes the
// first, which then answers 0.
class PromptOwner {
public:
    virtual ~PromptOwner() = default;
    void SetPrompt(kit::Callback close, bool* cancelled);
    void ClearPrompt();
    bool HasPrompt() const { return cancelled != nullptr; }

private:
    kit::Callback close_prompt;
    bool* cancelled = nullptr;
};

class PromptDlgWnd__ : public AnimateNcWindow {
public:
    // Letters reach the buttons' access keys without Alt; Escape pushes a single OK button.
    bool HotKey(kit::dword key) override;

    bool esc = false;
    AnimatePicButton* first = nullptr;
};

// Links in the text open in the user's browser.
int Prompt(kit::Ctrl* owner, const char* title, const kit::Image& icon, const char* qtf, const char* button1,
           const char* button2 = nullptr, const char* button3 = nullptr, int width = 0);

// remember_key: the settings key the check box stores the answer under (null: no box).
int PromptCore(kit::Ctrl* owner, const char* remember_key, kit::CallbackN<const kit::String&> link, const char* title,
               const kit::Image& icon, const char* qtf, bool okcancel, const char* button1, const char* button2,
               const char* button3, int width, const kit::Image& image1, const kit::Image& image2,
               const kit::Image& image3, const char* check_text = nullptr);

// The variants, each with the default title and no owner.
int PromptWithLink(kit::CallbackN<const kit::String&> link, const char* title, const kit::Image& icon, const char* qtf,
                   const char* button1, const char* button2 = nullptr, const char* button3 = nullptr, int width = 0);
int PromptOK(const char* qtf);
int PromptOKIcon(const kit::Image& icon, const char* qtf);
// The picture shows below the text, with extra margins, for this call only.
int PromptOKPicture(const char* qtf, const kit::Image& picture, const kit::Rect& margins, const char* button = nullptr);
int ErrorOKPicture(const char* qtf, const kit::Image& picture, const kit::Rect& margins, const char* button = nullptr);
int PromptOKCore(const char* qtf);
int Exclamation(const char* qtf);
// Plain text, escaped.
int ShowExc(const kit::String& text);
int PromptOKCancel(const char* qtf);
// default_button < 0 keeps the setting; both apply to this call only.
int PromptYesNo(const char* qtf, int default_button = -1, bool second_returns_2 = false);
int PromptYesNoCancel(const char* qtf);
int PromptAbortRetry(const char* qtf);
int PromptRetryCancel(const char* qtf);
int PromptAbortRetryIgnore(const char* qtf);
int PromptYesNoRemember(const char* remember_key, const char* qtf);
int PromptRemember(const char* remember_key, const char* qtf, const char* button1, const char* button2,
                   const char* button3 = nullptr);

}  // namespace ctrls
