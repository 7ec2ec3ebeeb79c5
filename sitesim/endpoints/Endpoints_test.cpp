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

// GoogleTest builds a new fixture object for each test, so each one talks to a SiteSim of its own.
// The fatal assertion in SetUp keeps a test body from running against a simulator that did not
// start, and prints its error instead.
class SiteSimEndpoints : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(site.Running()) << site.Error(); }
    SiteSim site;
};

TEST_F(SiteSimEndpoints, ServesImagesWithTheirTypes) {
    // The magic is the start of the file's bytes. The icon entries give their length of 4
    // explicitly because the bytes contain zeros: built from a plain literal the string would end
    // at the first zero, be empty, and match every body.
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
        // Comparing only the first magic.size() bytes checks that the body starts with the magic;
        // a body shorter than that compares unequal.
        EXPECT_EQ(r.body.compare(0, c.magic.size(), c.magic), 0) << c.path;
        // The proxy must pass the body on whole: its size has to equal the length announced.
        // Without a Content-Length header std::stoul throws, which also fails the test.
        EXPECT_EQ(r.body.size(), std::stoul(r.Header("Content-Length"))) << c.path;
    }
    EXPECT_EQ(site.ProxyGet("img", "/icons/missing-107s.png").status, 404);
    // Counted from static, the path img/../../accounts.json ends at accounts.json in the data
    // folder itself, outside the files meant to be served. The next line asks for the same place
    // with the dots percent-encoded, so decoding must not open the way either.
    EXPECT_EQ(site.ProxyGet("img", "/img/../../accounts.json").status, 404);
    EXPECT_EQ(site.ProxyGet("img", "/img/%2e%2e/%2e%2e/accounts.json").status, 404);
}

// A folder under static named after the full host name holds that host's files; g.site.test finds
// hello.txt there, while www has no such folder and gets the shared file.
TEST_F(SiteSimEndpoints, PerHostFilesComeBeforeSharedOnes) {
    std::filesystem::create_directories(site.DataDir() + "/static/g.site.test");
    {
        // The unnamed stream is destroyed at the end of the statement, which closes the file, so
        // the text is written out before the request below reads it.
        std::ofstream(site.DataDir() + "/static/g.site.test/hello.txt") << "game host";
    }
    EXPECT_EQ(site.ProxyGet("g", "/hello.txt").body, "game host");
    EXPECT_EQ(site.ProxyGet("www", "/hello.txt").body, "sitesim static text\n");
}

// Covers the branches of GamePage when the data folder has no pages: a game found by address, then
// the host's files.
TEST_F(SiteSimEndpoints, DemoGamesHaveTheirPagesAtTheirAddresses) {
    RawResponse game = site.ProxyGet("g", "/101/");
    EXPECT_EQ(game.status, 200);
    EXPECT_NE(game.body.find("<title>溪庭 - 星海传说 - 澜星网</title>"), std::string::npos) << game.body;
    // The root of this host is itself a game's address. The generated host page would show only
    // the lower-case host name, so finding the game's name proves that the catalogue is searched
    // before the host page is used.
    EXPECT_NE(site.ProxyGet("dragon.game", "/").body.find("Dragon Road"), std::string::npos);
    EXPECT_NE(site.ProxyGet("gadget", "/zuviduzedu/hot").body.find("<title>"), std::string::npos);
    EXPECT_EQ(site.ProxyGet("g", "/favicon.ico").Header("Content-Type"), "image/x-icon");
    // Neither a game's address nor the root, so the request falls through to the static files and
    // ends as 404.
    EXPECT_EQ(site.ProxyGet("g", "/nogame/x.png").status, 404);
}

// A data folder's own pages (the demo's) come before the generated ones; the game template is
// filled in with the game's name and icons as markup.
TEST_F(SiteSimEndpoints, PagesOfTheDataFolderComeFirst) {
    const std::pair<std::string, std::string> files[] = {
        {"pages/g.site.test/101/index.html", "own game page"},
        {"pages/gadget.site.test/zuviduzedu/hot.html", "own start page"},
        {"pages/www.site.test/index.html", "own home page"},
        {"pages/game.html", "<title>{{name}}</title><img src=\"{{icon}}\"><link href=\"{{favicon}}\">{{name}}"},
    };
    for (const auto& [file, text] : files) {
        // An output stream does not create folders, so the parent path is made first;
        // create_directories accepts one that already exists.
        std::filesystem::create_directories(std::filesystem::path(site.DataDir() + "/" + file).parent_path());
        std::ofstream(site.DataDir() + "/" + file) << text;
    }
    // The first three addresses have a file of their own: a path ending in a slash maps to
    // index.html, and /zuviduzedu/hot maps to hot.html. Games 105 and 110 have none and get
    // game.html, where both occurrences of the name are replaced. Game 110's catalogue address
    // carries the query ?a=1&b=2, which is cut off before the comparison, so /110/ finds it, and
    // its name arrives escaped.
    struct Case {
        const char *host, *path;
        std::string body;
    } cases[] = {
        {"g", "/101/", "own game page"},
        {"gadget", "/zuviduzedu/hot", "own start page"},
        {"www", "/", "own home page"},
        {"g", "/105/", "<title>仙剑奇缘</title><img src=\"http://img.site.test/icons/105l.png\">"
                       "<link href=\"http://img.site.test/icons/105s.png\">仙剑奇缘"},
        {"g", "/110/", "<title>&lt;b&gt;Tom &amp; &quot;Jerry&quot;&lt;/b&gt;</title><img src=\"http://img.site.test/icons/104l.png\">"
                       "<link href=\"img.site.test/icons/104s.png\">&lt;b&gt;Tom &amp; &quot;Jerry&quot;&lt;/b&gt;"},
    };
    for (const Case& c : cases) {
        RawResponse page = site.ProxyGet(c.host, c.path);
        EXPECT_EQ(page.status, 200) << c.host << c.path;
        EXPECT_EQ(page.Header("Content-Type"), "text/html; charset=utf-8") << c.host << c.path;
        EXPECT_EQ(page.body, c.body) << c.host << c.path;
    }
    EXPECT_NE(site.ProxyGet("g", "/108/").body.find("Jpeg Kingdom"), std::string::npos) << "template used";
    // The template must not swallow the host's other files: this path belongs to no game, so the
    // icon is still served as a file.
    EXPECT_EQ(site.ProxyGet("g", "/favicon.ico").Header("Content-Type"), "image/x-icon");
}

TEST_F(SiteSimEndpoints, RecordsStatisticsReports) {
    EXPECT_EQ(site.ProxyGet("stat", "/stat?event=200001,200014&val=1,0&ver=2.3.1.4&subver=7&uid=123").status, 200);
    EXPECT_EQ(site.ProxyGet("stat", "/alert?event=300002&val=1&ver=2.3.1.4&subver=7&uid=0").status, 200);
    // A report without an event is answered with 400.
    EXPECT_EQ(site.ProxyGet("stat", "/stat?val=1").status, 400);
    std::vector<RecordedRequest> stats = site.Requests("/stat");
    // The two are the accepted report and the one refused with 400, so a request is recorded
    // whatever its answer; the alert is kept under its own path. The assertion is fatal because
    // the lines below index into the list.
    ASSERT_EQ(stats.size(), 2u);
    // The comma-separated values are recorded as one text, not split.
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

    // Builds the list directly from the data folder, since over HTTP the service hands it out only
    // for a signed request with a session.
    std::string list = GameListXml(Site(site.DataDir()));
    EXPECT_TRUE(list.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gamelist>\n<type name=\"热门推荐\"><app><id>101</id>"));
    // Types nest, here three levels deep, with the app inside the innermost one.
    EXPECT_NE(list.find("<type name=\"角色扮演\"><type name=\"仙侠\"><type name=\"经典\"><app><id>105</id>"), std::string::npos);
    EXPECT_NE(list.find("<type><app><id>101</id>"), std::string::npos);  // a group without a name
    EXPECT_NE(list.find("<name>&lt;b&gt;Tom &amp; &quot;Jerry&quot;&lt;/b&gt;</name>"), std::string::npos);
    EXPECT_NE(list.find("<url>http://g.site.test/110/?a=1&amp;b=2</url>"), std::string::npos);

    {
        // Overwrites the catalogue with text that is not valid JSON; a new Site then reads it
        // below.
        std::ofstream(site.DataDir() + "/games.json") << "{ broken";
    }
    // A catalogue that cannot be parsed gives an empty but complete document, not an error, so a
    // client can still parse the answer.
    EXPECT_EQ(GameListXml(Site(site.DataDir())), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gamelist>\n</gamelist>\n");
}

}  // namespace
}  // namespace sitesim

namespace sitesim {
namespace {

// The queries are part of the check: these pages must answer with a valueless query such as ?login
// as well as with parameters or none.
TEST(SitePages, TheLobbysPagesAnswer) {
    SiteSim site;
    ASSERT_TRUE(site.Running()) << site.Error();
    const std::pair<const char*, const char*> pages[] = {{"gadget", "/help.html?login"},
                                                         {"app", "/app/apps/list?origin=106"},
                                                         {"www", "/"}};
    for (auto [host, path] : pages) EXPECT_EQ(site.ProxyGet(host, path).status, 200) << host << path;
    // The uid is the percent-encoded form of a b tag. It has to be decoded from the query once and
    // then escaped for the page, so it shows as text and does not become an element.
    RawResponse feedback = site.ProxyGet("gadget", "/feedback.html?ver=2.3.1.4&sv=61&uid=%3Cb%3E");
    EXPECT_EQ(feedback.status, 200);
    EXPECT_NE(feedback.body.find("<span id=\"ver\">2.3.1.4</span>"), std::string::npos) << feedback.body;
    EXPECT_NE(feedback.body.find("<span id=\"uid\">&lt;b&gt;</span>"), std::string::npos) << "values are escaped";
}

// A desktop browser without the proxy reaches the help and feedback pages on the simulator's own
// address ("Host: 127.0.0.1:PORT").
TEST(SitePages, HelpAndFeedbackAnswerOnTheSimulatorsOwnAddress) {
    SiteSim site;
    ASSERT_TRUE(site.Running()) << site.Error();
    // The port is known only from the running simulator, so the Host value is put together here.
    const std::string self = "127.0.0.1:" + std::to_string(site.Port());
    for (const char* path : {"/help.html?login", "/feedback.html?ver=2.3.1.4&sv=61&uid=7", "/GetPasswd.do"}) {
        // Goes straight to the simulator's port with its own address as Host, where ProxyGet would
        // name one of the simulated hosts.
        RawResponse page = RawExchange(site.Port(), SimpleGet(path, self));
        EXPECT_EQ(page.status, 200) << path;
        // Status 200 alone could come from some other endpoint; a title shows that an HTML page
        // was served.
        EXPECT_NE(page.body.find("<title>"), std::string::npos) << path << page.body;
    }
}

}  // namespace
}  // namespace sitesim
