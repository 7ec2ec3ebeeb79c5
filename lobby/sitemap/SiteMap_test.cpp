/*
 * Checks the map from both sides: built from settings, where each key must reach its own address
 * and fall back when emptied, and built directly, where pages, home hosts and the game host test
 * must follow the fields. The settings tests go through the shared Config instance, so each row
 * empties its key again before the next one starts.
 */
#include "lobby/sitemap/SiteMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"

namespace lobby {
namespace {

// The bar makes the borders between entries visible, so a list split in the wrong places cannot
// compare equal.
std::string Joined(const std::vector<std::string>& list) {
    std::string out;
    for (const std::string& entry : list) out += (out.empty() ? "" : "|") + entry;
    return out;
}

TEST(SiteMap, EachSettingFillsItsAddress) {
    struct Case {
        const qvbase::Setting<std::string>& setting;
        std::string value;
        // Turns the part of the map that the setting affects into one text. Where several pages
        // depend on the same field, they are joined by a blank and checked together.
        std::function<std::string(const SiteMap&)> read;
        std::string want;
    } cases[] = {
        {qvbase::kSiteDomain, "s.test", [](const SiteMap& s) { return s.siteDomain + " " + s.SiteDomainSuffix(); }, "s.test .s.test"},
        {qvbase::kSiteDomains, "  a.test\tb.test  c.test ", [](const SiteMap& s) { return Joined(s.siteDomains); }, "a.test|b.test|c.test"},
        {qvbase::kSitePayPrefixes, "http://pay.s.test/", [](const SiteMap& s) { return Joined(s.payPrefixes); }, "http://pay.s.test/"},
        {qvbase::kSiteGameHost, "play.s.test", [](const SiteMap& s) { return s.gameHost; }, "play.s.test"},
        {qvbase::kSiteGadgetRoot, "http://gs.s.test", [](const SiteMap& s) { return s.HotGamesPage() + " " + s.GameListUrl(); },
         "http://gs.s.test/zuviduzedu/hot http://gs.s.test/zuviduzedu/gamelist"},
        {qvbase::kSiteHelpRoot, "http://127.0.0.1:8080", [](const SiteMap& s) { return s.HelpPage() + " " + s.FeedbackPage(); },
         "http://127.0.0.1:8080/help.html?login http://127.0.0.1:8080/feedback.html"},
        {qvbase::kSiteHomePage, "http://home.s.test/", [](const SiteMap& s) { return s.homePage + " " + s.Referer().url; },
         "http://home.s.test/ http://home.s.test/"},
        {qvbase::kSiteGameListPage, "http://list.s.test/", [](const SiteMap& s) { return s.gameListPage; }, "http://list.s.test/"},
        {qvbase::kSiteRegistrationHost, "http://r.s.test", [](const SiteMap& s) { return s.RegistrationPage(); },
         "http://r.s.test/qv6242.do?ss=17044&rt=27&g="},
        {qvbase::kSitePasswordPage, "http://p.s.test/pw", [](const SiteMap& s) { return s.passwordPage; }, "http://p.s.test/pw"},
        {qvbase::kSiteSecurityPage, "http://sec.s.test/", [](const SiteMap& s) { return s.securityPage; }, "http://sec.s.test/"},
        {qvbase::kSiteRoot, "http://s.test/", [](const SiteMap& s) { return s.rootUrl; }, "http://s.test/"},
        {qvbase::kSiteWww, "http://w.s.test/", [](const SiteMap& s) { return s.wwwUrl; }, "http://w.s.test/"},
        {qvbase::kSiteApp, "http://a.s.test/", [](const SiteMap& s) { return s.AppCentreHost() + " " + s.AppCentrePage(); },
         "a.s.test http://a.s.test/?app_ref=im"},
        {qvbase::kSiteApps, "http://as.s.test/", [](const SiteMap& s) { return s.AppsHost(); }, "as.s.test"},
        {qvbase::kSitePassportRoot, "http://pp.s.test", [](const SiteMap& s) { return s.passportRoot; }, "http://pp.s.test"},
    };
    qvbase::Config& config = qvbase::Config::Instance();
    for (const Case& c : cases) {
        // Read before the key is set, so the row needs no copy of the default value. A new map is
        // built for each reading, since an existing one does not follow the settings.
        const std::string before = c.read(SiteMapFromSettings());
        config.Set(c.setting.key, c.value);
        EXPECT_EQ(c.read(SiteMapFromSettings()), c.want) << c.setting.key;
        // Shows the fallback to the default and also undoes the change for the rows that follow.
        config.Set(c.setting.key, "");
        EXPECT_EQ(c.read(SiteMapFromSettings()), before) << c.setting.key << ": empty keeps the default";
    }
}

TEST(SiteMap, FixedPagesAndHomePages) {
    SiteMap s;
    for (const std::string& page : {s.AppCentrePage(), s.MenuListPage(), s.HotGamesPage()}) EXPECT_TRUE(s.IsFixedSitePage(page)) << page;
    // helpRoot is still empty here, so the help pages must move along with the gadget root instead
    // of keeping its default.
    s.gadgetRoot = "http://gs.s.test";
    EXPECT_EQ(s.HelpPage() + " " + s.FeedbackPage(), "http://gs.s.test/help.html?login http://gs.s.test/feedback.html")
        << "without a help root the pages are on the gadget root";
    EXPECT_FALSE(s.IsFixedSitePage("http://g.site.test/101/"));
    // No domain and the site's domain with a leading dot both lead to the main host; any other
    // domain leads to the sister site's.
    EXPECT_EQ(s.HomePage(""), "http://home.site.test/Home.do");
    EXPECT_EQ(s.HomePage(".site.test"), "http://home.site.test/Home.do");
    EXPECT_EQ(s.HomePage("site2.test"), "http://home.site2.test/Home.do");
}

TEST(SiteMap, IsGameHostFollowsTheMapsGameHost) {
    SiteMap sites;
    sites.gameHost = "g.site.test";
    // The host must equal the game host or end in it after a dot: "s1.g.site.test" counts, while
    // "xg.site.test" does not, although its text ends the same way. The name in a path or a query
    // does not count, nor does an address without a scheme.
    const struct {
        const char* url;
        bool onGameHost;
    } cases[] = {
        {"http://g.site.test/101/", true},
        {"https://g.site.test", true},
        {"http://s1.g.site.test/play?g=x", true},
        {"http://xg.site.test/", false},
        {"http://site.test/g.site.test", false},
        {"http://other.example/?u=http://g.site.test/", false},
        {"g.site.test/101/", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsGameHost(sites, c.url), c.onGameHost) << c.url;
    // After the change the former host must fail and the new one pass, which a host name fixed in
    // the function would not do.
    sites.gameHost = "games.other.test";
    EXPECT_FALSE(IsGameHost(sites, "http://g.site.test/101/"));
    EXPECT_TRUE(IsGameHost(sites, "http://games.other.test/101/"));
}

}  // namespace
}  // namespace lobby
