/*
 * Lays the "site.*" settings over the defaults that a new SiteMap already carries. Each setting is
 * read separately, and an empty one leaves its field alone, so a partial configuration still gives
 * a complete map. The result is a value: later changes to the settings need a new call.
 */
#include <sstream>
#include <utility>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "lobby/sitemap/SiteMap.h"

namespace lobby {
namespace {

void ReadText(const qvbase::Setting<std::string>& setting, std::string& field) {
    std::string value = qvbase::Config::Instance().Read(setting);
    if (!value.empty()) field = std::move(value);
}

void ReadList(const qvbase::Setting<std::string>& setting, std::vector<std::string>& field) {
    std::istringstream in(qvbase::Config::Instance().Read(setting));
    std::vector<std::string> entries;
    // Extraction skips any run of whitespace, so "  a.test\tb.test " gives two entries. A setting
    // of blanks alone gives none and keeps the default list, while a filled one replaces that list
    // entirely.
    for (std::string entry; in >> entry;) entries.push_back(entry);
    if (!entries.empty()) field = std::move(entries);
}

}  // namespace

SiteMap SiteMapFromSettings() {
    SiteMap s;
    ReadText(qvbase::kSiteDomain, s.siteDomain);
    ReadList(qvbase::kSiteDomains, s.siteDomains);
    ReadList(qvbase::kSitePayPrefixes, s.payPrefixes);
    ReadText(qvbase::kSiteGameHost, s.gameHost);
    ReadText(qvbase::kSiteGadgetRoot, s.gadgetRoot);
    ReadText(qvbase::kSiteHelpRoot, s.helpRoot);
    ReadText(qvbase::kSiteHomePage, s.homePage);
    ReadText(qvbase::kSiteGameListPage, s.gameListPage);
    ReadText(qvbase::kSiteRegistrationHost, s.registrationHost);
    ReadText(qvbase::kSitePasswordPage, s.passwordPage);
    ReadText(qvbase::kSiteSecurityPage, s.securityPage);
    ReadText(qvbase::kSiteRoot, s.rootUrl);
    ReadText(qvbase::kSiteWww, s.wwwUrl);
    ReadText(qvbase::kSiteApp, s.appUrl);
    ReadText(qvbase::kSiteApps, s.appsUrl);
    ReadText(qvbase::kSitePassportRoot, s.passportRoot);
    return s;
}

}  // namespace lobby
