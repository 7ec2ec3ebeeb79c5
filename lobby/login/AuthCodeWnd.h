#pragma once
// The captcha dialog: when the site refuses a login with code 512 it shows the picture, takes
// the code and repeats the login with it through the client.
#include <string>
#include "ctrls/frameanim/AnimationCtrl.h"
#include "ctrls/ncwindow/NcWindow.h"
#include "ctrls/text/ClickTrackingCtrl.h"
#include "ctrls/text/StaticText.h"
#include "ctrls/urlimage/AsyncImageCtrl.h"
#include "kit/ctrls/Button.h"
#include "kit/ctrls/StaticText.h"
#include "lobby/login/LoginEdits.h"
#include "lobby/sitemap/SiteMap.h"
#include "sigslot/sigslot.h"

namespace lobby {

class LoginHost;

// The code box: an edit without a length limit that reports its text after every change.
using AuthCodeEdit = LoginNameEdit;

// A new captcha address for every call, never the one of the call before:
// root + "getcode.do?t=<type>&rnd=<n>".
std::string NextCaptchaUrl(const std::string& root, const std::string& type);

inline constexpr char kCaptchaType[] = "IM_game_login";

class AuthCodeWnd : public ctrls::NcWindow, public sigslot::has_slots<sigslot::single_threaded> {
public:
    static constexpr int kWidth = 352;
    static constexpr int kHeight = 222;

    explicit AuthCodeWnd(LoginHost* host);
    ~AuthCodeWnd() override;

    bool HotKey(kit::dword key) override;
    kit::Size GetStdSize() const override { return kit::Size(358, 248); }

    // Loads a new picture.
    void RefreshImage();
    // Ready for (another) code: after the first call the text says the code was wrong.
    void OnWrongCode();
    void OnOk();
    // Closes the window and deletes it once the event loop is back.
    void Dismiss();

    // Runs first in the destructor (the client re-enables the login panel and forgets us).
    kit::Callback WhenDestroyed;

    kit::ImageCtrl warnIcon;
    kit::StaticText message;
    kit::StaticText codeLabel;
    ctrls::AsyncImageCtrl picture;
    ctrls::KeyCallbackCtrl<AuthCodeEdit> codeBox;
    ctrls::ClickTrackingCtrl<ctrls::StaticText> changeLink;
    kit::Button okButton;
    kit::Button cancelButton;
    ctrls::AnimationCtrl waiting;

private:
    LoginHost* host;
    const SiteMap sites;  // the host's, or the defaults without one
    bool firstShow = true;
    ctrls::TextStyle linkStyle;
};

}  // namespace lobby
