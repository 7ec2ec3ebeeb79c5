#include "lobby/login/LoginErrorText.h"

#include "lobby/login/LoginPrompt.h"
#include "skin/loader/ImageLists.h"

namespace lobby {

std::string LoginErrorText(int code, const SiteMap& sites) {
    switch (code) {
    case 1:
    case 128:
    case 1024:
        return "[G1 [+75 [a50 登录帐号或密码错误，请重试!";
    case 4:
        return "[G1 [+75 [a50 您输入的帐号或密码错误。]&原因可能是：字母大小写错误;未开启小键盘[b50 &如果忘记密码，]可以使用[^" +
               sites.passwordPage + "^ 找回密码]。&可以使用您登录网站的帐号登录]";
    case 8:
        return "[G1 [+75 [a50 访问登录服务出错，请重新输入!";
    case 16:
        return "[G1 [+75 [a50 您的帐号被封禁!";
    case 32:
        return "[G1 [+75 [a50 您的帐号未激活!";
    case 64:
        return "[G1 [+75 [a50 您的帐号已被注销!";
    case 256:
        return "[G1 [+75 [a50 该帐号存在安全问题，请访问[^" + sites.securityPage + "^ 安全中心]!";
    case kCaptchaRequired:
        return {};
    case kReloginRequired:
        return "重登录!";
    default:
        return "[G1 [+75 [a50 连接失败，请检查网络连接后重试!";
    }
}

void ShowLoginError(kit::Ctrl* owner, int code, const SiteMap& sites) {
    if (code == kCaptchaRequired) return;
    kit::Image icon = code == kReloginRequired ? skin::AppImgs::information() : skin::AppImgs::warn();
    LoginPrompt(owner, "错误", icon, LoginErrorText(code, sites).c_str(), "确定");
}

}  // namespace lobby
