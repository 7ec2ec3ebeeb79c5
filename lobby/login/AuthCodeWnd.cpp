#include "lobby/login/AuthCodeWnd.h"

#include <cctype>
#include <mutex>
#include <random>

#include "ctrls/prompt/PromptSkin.h"
#include "lobby/login/LoginHost.h"
#include "skin/binding/SkinBinding.h"
#include "skin/controls/KitControls.h"
#include "skin/loader/ImageLists.h"
#include "skin/loader/SkinDataLoader.h"
#include "tavlin/weblogin/CookieText.h"

namespace lobby {

namespace {

constexpr int kFrameMs = 100;
constexpr int kFrames = 12;

}  // namespace

std::string NextCaptchaUrl(const std::string& root, const std::string& type) {
    static std::mutex mutex;
    static std::mt19937 generator{std::random_device{}()};
    static unsigned last = 0;
    std::lock_guard lock(mutex);
    std::uniform_int_distribution<unsigned> draw(1, 0x7fffffff);
    unsigned r = draw(generator);
    while (r == last) r = draw(generator);
    last = r;
    return root + "getcode.do?t=" + type + "&rnd=" + std::to_string(r);
}

AuthCodeWnd::AuthCodeWnd(LoginHost* host) : host(host), sites(host ? host->Sites() : SiteMap()) {
    ctrls::BindFrameWindow(*this, "authcodewnd");
    ToolWindow();
    MinimizeBox(true);
    MaximizeBox(true);
    SetCaption("提醒");
    Title("提醒");
    SetRect(kit::RectC(0, 0, kWidth, kHeight));
    CenterScreen();

    Add(warnIcon.LeftPos(14, 48).TopPos(48, 45));
    warnIcon.SetImage(skin::AppImgs::warn());
    Add(message.LeftPos(60, 260).TopPos(48, 36));
    message.SetText("为保护您的帐号安全，本次登录需要输入验证码。");
    Add(codeLabel.LeftPos(60, 60).TopPos(96, 27));
    codeLabel.SetText("验证码:");
    codeLabel.SetFont(codeLabel.GetFont().Bold());
    Add(codeBox.LeftPos(110, 120).TopPos(96, 27));
    Add(picture.LeftPos(110, 120).TopPos(126, 40));
    picture.SetImageSize(120, 40);
    picture.mode = ctrls::AsyncImageCtrl::PORTRAIT;
    picture.Relayout();
    picture.SetImage(kit::Image());
    Add(changeLink.LeftPos(240, 48).TopPos(146, 27));
    changeLink.SetText("换一张");
    linkStyle = ctrls::TextStyle::StyleDefault();
    linkStyle.normal = kit::Color(30, 133, 237);
    linkStyle.disabled = kit::Color(128, 128, 128);
    changeLink.SetStyle(&linkStyle);
    Add(okButton.RightPos(94, 84).BottomPos(8, 27));
    okButton.SetLabel("确定");
    okButton.Disable();
    skin::BindSkin<kit::Button>(okButton, "cfgwnd_authok_button");
    Add(cancelButton.RightPos(8, 84).BottomPos(8, 27));
    cancelButton.SetLabel("取消");
    skin::BindSkin<kit::Button>(cancelButton, "cfgwnd_button");
    Add(waiting.LeftPos(248, 15).TopPos(100, 20));
    for (int i = 1; i <= kFrames; ++i)
        waiting.AddFrame(skin::GetSkinLoader()->GetImage("waiting" + std::to_string(i)), kFrameMs);
    waiting.Stop();

    codeBox.WhenTextChanged = [this](const kit::String& text) { okButton.Enable(!text.empty()); };
    codeBox.WhenEnter = [this] {
        if (!codeBox.GetText().empty()) OnOk();
    };
    okButton.WhenAction = [this] { OnOk(); };
    changeLink.WhenClick = [this] { RefreshImage(); };
    cancelButton.WhenAction = [this] { Dismiss(); };
    WhenClose = [this] { Dismiss(); };
}

AuthCodeWnd::~AuthCodeWnd() { WhenDestroyed(); }

void AuthCodeWnd::Dismiss() {
    if (IsOpen()) ctrls::NcWindow::Close();
    DeleteLater();
}

void AuthCodeWnd::RefreshImage() {
    picture.SetWaitImage(skin::GetSkinLoader()->GetImage("auth_wait_check_pic"));
    picture.SetFailImage(skin::GetSkinLoader()->GetImage("auth_get_check_pic_fail"));
    picture.SetUrl(NextCaptchaUrl(sites.captchaRoot, kCaptchaType));
}

void AuthCodeWnd::OnWrongCode() {
    if (!firstShow) message.SetText("验证码错误，请重新输入。");
    firstShow = false;
    codeBox.SetText(kit::String());
    waiting.Stop();
}

void AuthCodeWnd::OnOk() {
    std::string code = codeBox.GetText().ToString();
    std::string cookie = tavlin::GetCookieValue("ick", picture.GetEntryKey());
    waiting.Play();
    if (host) host->LoginWithAuthCode(code, kCaptchaType, cookie);
}

bool AuthCodeWnd::HotKey(kit::dword key) {
    if (ctrls::NcWindow::HotKey(key)) return true;
    if (key < 128 && std::isalpha(int(key))) {
        kit::dword upper = kit::dword(std::toupper(int(key)));
        return ctrls::NcWindow::HotKey(kit::K_ALT | kit::K_DELTA | upper);
    }
    return false;
}

}  // namespace lobby
