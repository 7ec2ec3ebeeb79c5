#include "lobby/friends/FriendPanels.h"

#include <algorithm>
#include <random>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "skin/binding/SkinBinding.h"
#include "skin/controls/KitControls.h"
#include "skin/loader/SkinDataLoader.h"
#include "tavlin/weblogin/CookieText.h"

namespace lobby {
namespace {


kit::Image SkinImage(const std::string& name) {
    skin::SkinDataLoader* loader = skin::GetSkinLoader();
    return loader ? loader->GetImage(name) : kit::Image();
}

// One generator for the process, seeded once: two pictures asked for within a second differ.
int NextRnd() {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, 32767)(generator);
}

}  // namespace

std::string VerifyImageUrl(const std::string& uid, int rnd) {
    std::string host = qvbase::Config::Instance().Read(qvbase::kVerifyImageHost);
    if (host.back() != '/') host += '/';
    return host + "getcode.do?t=GAME_ASSIST&rnd=" + std::to_string(rnd) + "&uid=" + tavlin::UrlEncode(uid);
}

FriendLink::FriendLink() { SetLinkInk(kit::Color(30, 133, 237)); }

kit::Color FriendLink::TextInk() const { return IsEnabled() ? InkLink::TextInk() : kit::Color(128, 128, 128); }

WaitDownload_panel::WaitDownload_panel() {
    Add(label.LeftPos(160, 300).TopPos(70, 20));
    label.SetText("正在等待下载...");
    Add(animation.LeftPos(140, 15).TopPos(70, 20));
    for (int i = 1; i <= 12; ++i) animation.AddFrame(SkinImage("waiting" + std::to_string(i)), kFrameMs);
    animation.Play();
}

void WaitDownload_panel::Show(bool show) {
    if (show != IsShown()) show ? animation.Restart() : animation.StopTimer();
    kit::ParentCtrl::Show(show);
}

Fail_panel::Fail_panel() {
    Add(leadText.LeftPos(80, 100).TopPos(20, 20));
    leadText.SetText("加载失败，请点击");
    Add(retryLink.LeftPos(180, 30).TopPos(20, 20));
    retryLink.SetText("刷新");
    Add(tailText.LeftPos(210, 150).TopPos(20, 20));
    tailText.SetText("重试。");
    retryLink.WhenClick = [this] { WhenRetry(); };
}

SecurityCode_panel::SecurityCode_panel() {
    Add(label.LeftPos(26, 50).TopPos(15, 20));
    label.SetText("验证码：");
    Add(codeEdit.LeftPos(86, 80).TopPos(15, 20));
    skin::BindSkin<kit::EditField>(codeEdit, "EditField");
    codeEdit.MaxChars(4);
    Add(resultIcon.LeftPos(172, 14).TopPos(18, 13));
    Add(captcha.LeftPos(198, 120).TopPos(5, 40));
    captcha.mode = ctrls::AsyncImageCtrl::PORTRAIT;
    captcha.SetWaitImage(SkinImage("auth_wait_check_pic"));
    captcha.SetFailImage(SkinImage("auth_get_check_pic_fail"));
    refreshLink.SetText("看不清换一张?");
    // Room for its text in one line where the font is wider than the layout's.
    Add(refreshLink.LeftPos(320, std::max(77, kit::GetTextSize("看不清换一张?", refreshLink.GetFont()).cx + 2)).TopPos(15, 20));
    refreshLink.WhenClick = [this] { NewImage(); };
    codeEdit.WhenAction = [this] {
        if (GetCode().size() == 12) WhenCodeComplete();
    };
}

std::string SecurityCode_panel::GetCode() const { return kit::FromUtf16(codeEdit.GetText()); }

void SecurityCode_panel::NewImage() { captcha.SetUrl(VerifyImageUrl(std::string(uid), NextRnd())); }

}  // namespace lobby
