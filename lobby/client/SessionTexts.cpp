#include "lobby/client/SessionTexts.h"

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "base/util/Digest.h"
#include "base/util/Url.h"
#include "kit/richtext/RichText.h"
#include "lobby/sitemap/SiteMap.h"

namespace lobby {
namespace {

constexpr char kMessageStart[] = "[G1 [+75 [a50 ";

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// QTF-safe text that keeps its line feeds (QTF skips them) instead of turning them into
// paragraph breaks.
std::string EscapeKeepingLineFeeds(const std::string& line) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t lf; (lf = line.find('\n', from)) != std::string::npos; from = lf + 1)
        out += kit::DeQtf(line.substr(from, lf - from)) + "\n";
    return out + kit::DeQtf(line.substr(from));
}

}  // namespace

std::string BuildCookieText(const std::string& ticket, const std::string& uidText, const std::string& xeferer,
                            const std::string& domain) {
    const std::string scope = "; domain=." + domain + "; path=/;";
    return "t=" + ticket + scope + " id=" + uidText + scope + " Xeferer=" + xeferer + scope;
}

std::string XefererCheckText() {
    return qvbase::Config::Instance().Read(qvbase::kSiteXefererCheck);
}

std::string XefererValue(const std::string& check, const std::string* ticket) {
    std::string text = check;
    if (ticket) {
        text += *ticket;
        text.push_back('\0');
    }
    return qvbase::Md5Hex(text).substr(0, 16);
}

std::string LoginErrorMessage(int code, const SiteMap& sites) {
    const std::string start = kMessageStart;
    switch (code) {
        case 1:
        case 128:
        case 1024: return start + "登录帐号或密码错误，请重试!";
        case 4:
            return start + "您输入的帐号或密码错误。]&原因可能是：字母大小写错误;未开启小键盘[b50 &如果忘记密码，]可以使用[^" +
                   sites.passwordPage + "^ 找回密码]。&可以使用您登录网站的帐号登录]";
        case 8: return start + "访问登录服务出错，请重新输入!";
        case 16: return start + "您的帐号被封禁!";
        case 32: return start + "您的帐号未激活!";
        case 64: return start + "您的帐号已被注销!";
        case 256: return start + "该帐号存在安全问题，请访问[^" + sites.securityPage + "^ 安全中心]!";
        default: return start + "连接失败，请检查网络连接后重试!";
    }
}

std::string DeletedGameMessage(const SiteMap& sites) {
    return std::string(kMessageStart) + "该应用已经被删除，[^" + sites.gameListPage + "^ 重新添加该应用]!";
}

std::optional<std::pair<std::string, std::string>> ProbeAddresses(const std::string& pageUrl,
                                                                  const std::string& domain) {
    qvbase::Url url(pageUrl);
    if (url.scheme.empty() || url.host.empty() || domain.empty()) return std::nullopt;
    const std::string root = url.scheme + "://";
    if (url.host == domain) return std::make_pair(root + url.host, root + "g." + url.host);
    if (EndsWith(url.host, "." + domain)) return std::make_pair(root + domain, root + url.host);
    return std::nullopt;
}

std::optional<std::string> UpdateNotesQtf(const std::string& changeList) {
    std::size_t star = changeList.find('*');
    if (star == std::string::npos) return std::nullopt;
    std::string notes;
    std::size_t from = star + 1;
    for (std::size_t cr; (cr = changeList.find('\r', from)) != std::string::npos; from = cr + 1) {
        std::string line = changeList.substr(from, cr - from);
        if (line.find_first_not_of(" \n") != std::string::npos) notes += "[+75 " + EscapeKeepingLineFeeds(line) + "]&";
    }
    return notes;
}

std::string SubVersionOf(const std::string& infoText) {
    std::size_t from = 0;
    while (from < infoText.size()) {
        std::size_t end = infoText.find('\n', from);
        std::string line = infoText.substr(from, end == std::string::npos ? std::string::npos : end - from);
        from = end == std::string::npos ? infoText.size() : end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t eq = line.find('=');
        if (eq != std::string::npos && line.substr(0, eq) == "Subver") return line.substr(eq + 1);
    }
    return {};
}

std::string FeedbackAddress(const std::string& feedbackPage, const std::string& version,
                            const std::string& systemVersion, int uid) {
    return feedbackPage + "?ver=" + version + "&sv=" + systemVersion + "&uid=" + std::to_string(uid);
}

}  // namespace lobby
