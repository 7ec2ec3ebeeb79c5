#pragma once
// The three panels that take turns in the middle of the batch add-friend window: waiting for
// the players, the failed download with its retry link, and the verification code.
#include "ctrls/config/ConfigCtrl.h"
#include "ctrls/frameanim/AnimationCtrl.h"
#include "ctrls/urlimage/AsyncImageCtrl.h"
#include "kit/core/Callback.h"
#include "kit/ctrls/EditField.h"
#include "kit/ctrls/StaticText.h"
#include "lobby/reminders/InkLink.h"

namespace lobby {

// The panels' links: RGB(30, 133, 237), grey while disabled.
class FriendLink : public InkLink {
public:
    FriendLink();

protected:
    kit::Color TextInk() const override;
};

class WaitDownload_panel : public ctrls::ConfigContainer<kit::ParentCtrl> {
public:
    static constexpr int kFrameMs = 100;
    WaitDownload_panel();
    // Showing runs the animation; hidden it stops, so a hidden panel costs nothing.
    void Show(bool show = true);
    void Hide() { Show(false); }

    kit::StaticText label;
    ctrls::AnimationCtrl animation;
};

class Fail_panel : public ctrls::ConfigContainer<kit::ParentCtrl> {
public:
    Fail_panel();

    kit::Callback WhenRetry;
    kit::StaticText leadText;
    kit::StaticText tailText;
    FriendLink retryLink;
};

class SecurityCode_panel : public ctrls::ConfigContainer<kit::ParentCtrl> {
public:
    SecurityCode_panel();

    // Loads a new picture: "getcode.do?t=GAME_ASSIST&rnd=<0..32767>&uid=<uid>" on the
    // verification-image host.
    void NewImage();
    // The typed code as UTF-8.
    std::string GetCode() const;

    kit::Callback WhenCodeComplete;
    kit::ImageCtrl resultIcon;
    ctrls::AsyncImageCtrl captcha;
    kit::EditField codeEdit;
    FriendLink refreshLink;
    kit::StaticText label;
    kit::String uid;
};

// The verification picture's address for a user.
std::string VerifyImageUrl(const std::string& uid, int rnd);

}  // namespace lobby
