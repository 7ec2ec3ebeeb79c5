// The images and statistics groups, through the proxy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sitesim/endpoints/Catalogue.h"
#include "sitesim/fixture/SiteSim.h"
#include "sitesim/server/Site.h"

namespace sitesim {
namespace {

using namespace std::chrono_literals;

class SiteSimEndpoints : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(site.Running()) << site.Error(); }
    SiteSim site;
};

TEST_F(SiteSimEndpoints, ServesImagesWithTheirTypes) {
    struct Case {
        std::string path, type, magic;
    } cases[] = {
        {"/img/sample.png", "image/png", "\x89PNG"},
        {"/img/sample.jpg", "image/jpeg", "\xFF\xD8\xFF"},
        {"/img/sample.gif", "image/gif", "GIF89a"},
        {"/img/sample.bmp", "image/bmp", "BM"},
        {"/img/sample.ico", "image/x-icon", std::string("\0\0\1\0", 4)},
        {"/favicon.ico", "image/x-icon", std::string("\0\0\1\0", 4)},
        {"/icons/101l.png", "image/png", "\x89PNG"},
    };
    for (const auto& c : cases) {
        RawResponse r = site.ProxyGet("img", c.path);
        EXPECT_EQ(r.status, 200) << c.path;
        EXPECT_EQ(r.Header("Content-Type"), c.type) << c.path;
        EXPECT_EQ(r.body.compare(0, c.magic.size(), c.magic), 0) << c.path;
        EXPECT_EQ(r.body.size(), std::stoul(r.Header("Content-Length"))) << c.path;
    }
    EXPECT_EQ(site.ProxyGet("img", "/icons/missing-107s.png").status, 404);
    EXPECT_EQ(site.ProxyGet("img", "/img/../../accounts.json").status, 404);
    EXPECT_EQ(site.ProxyGet("img", "/img/%2e%2e/%2e%2e/accounts.json").status, 404);
}

TEST_F(SiteSimEndpoints, PerHostFilesComeBeforeSharedOnes) {
    std::filesystem::create_directories(site.DataDir() + "/static/g.site.test");
    {
        std::ofstream(site.DataDir() + "/static/g.site.test/hello.txt") << "game host";
    }
    EXPECT_EQ(site.ProxyGet("g", "/hello.txt").body, "game host");
    EXPECT_EQ(site.ProxyGet("www", "/hello.txt").body, "sitesim static text\n");
}

TEST_F(SiteSimEndpoints, RecordsStatisticsReports) {
    EXPECT_EQ(site.ProxyGet("stat", "/stat?event=200001,200014&val=1,0&ver=2.3.1.4&subver=7&uid=123").status, 200);
    EXPECT_EQ(site.ProxyGet("stat", "/alert?event=300002&val=1&ver=2.3.1.4&subver=7&uid=0").status, 200);
    EXPECT_EQ(site.ProxyGet("stat", "/stat?val=1").status, 400);
    std::vector<RecordedRequest> stats = site.Requests("/stat");
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats[0].Param("event"), "200001,200014");
    EXPECT_EQ(stats[0].Param("val"), "1,0");
    EXPECT_EQ(stats[0].host, "stat.site.test");
    EXPECT_EQ(site.Requests("/alert").at(0).Param("event"), "300002");
}

TEST_F(SiteSimEndpoints, ServesTheCatalogue) {
    RawResponse menu = site.ProxyGet("gadget", "/getappmenulist.do?l=game");
    EXPECT_EQ(menu.status, 200);
    EXPECT_EQ(menu.Header("Content-Type"), "text/xml; charset=utf-8");
    EXPECT_NE(menu.body.find("<menu host=\"http://apps.site.test\">"), std::string::npos);
    EXPECT_NE(menu.body.find("<app id=\"101\"><name>星海传说</name><logo>http://img.site.test/icons/101s.png</logo>"),
              std::string::npos);

    std::string list = GameListXml(Site(site.DataDir()));
    EXPECT_TRUE(list.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gamelist>\n<type name=\"热门推荐\"><app><id>101</id>"));
    EXPECT_NE(list.find("<type name=\"角色扮演\"><type name=\"仙侠\"><type name=\"经典\"><app><id>105</id>"), std::string::npos);
    EXPECT_NE(list.find("<type><app><id>101</id>"), std::string::npos);  // a group without a name
    EXPECT_NE(list.find("<name>&lt;b&gt;Tom &amp; &quot;Jerry&quot;&lt;/b&gt;</name>"), std::string::npos);
    EXPECT_NE(list.find("<url>http://g.site.test/110/?a=1&amp;b=2</url>"), std::string::npos);

    {
        std::ofstream(site.DataDir() + "/games.json") << "{ broken";
    }
    EXPECT_EQ(GameListXml(Site(site.DataDir())), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gamelist>\n</gamelist>\n");
}

}  // namespace
}  // namespace sitesim

namespace sitesim {
namespace {

TEST(SitePages, TheLobbysPagesAnswer) {
    SiteSim site;
    ASSERT_TRUE(site.Running()) << site.Error();
    const std::pair<const char*, const char*> pages[] = {{"gadget", "/help.html?login"},
                                                         {"app", "/app/apps/list?origin=106"},
                                                         {"www", "/"}};
    for (auto [host, path] : pages) EXPECT_EQ(site.ProxyGet(host, path).status, 200) << host << path;
    RawResponse feedback = site.ProxyGet("gadget", "/feedback.html?ver=2.3.1.4&sv=61&uid=%3Cb%3E");
    EXPECT_EQ(feedback.status, 200);
    EXPECT_NE(feedback.body.find("<span id=\"ver\">2.3.1.4</span>"), std::string::npos) << feedback.body;
    EXPECT_NE(feedback.body.find("<span id=\"uid\">&lt;b&gt;</span>"), std::string::npos) << "values are escaped";
}

}  // namespace
}  // namespace sitesim
