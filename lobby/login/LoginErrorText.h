#pragma once
// What the user is told when a login fails, by the network login's error code.
#include <string>

#include "lobby/sitemap/SiteMap.h"

namespace kit {
class Ctrl;
}

namespace lobby {

inline constexpr int kCaptchaRequired = 512;   // no prompt: the captcha window asks for a code
inline constexpr int kReloginRequired = 4096;  // a plain "重登录!" with the information icon

// The prompt's rich text for the code, its links to the site's pages; empty for 512.
std::string LoginErrorText(int code, const SiteMap& sites);

// The prompt for the code ("错误", the warning icon, "确定"), owned by owner; nothing for 512.
void ShowLoginError(kit::Ctrl* owner, int code, const SiteMap& sites);

}  // namespace lobby
