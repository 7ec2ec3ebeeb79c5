// The demo's data as the demo serves it (<build>/demo-site): a site a user would trust, with
// none of the tests' awkward names or missing pictures.
#include <gtest/gtest.h>

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/FileText.h"

namespace {

namespace fs = std::filesystem;
using boost::property_tree::ptree;

fs::path Site() {
    const char* bin = std::getenv("LOBBY_BINARY_DIR");
    return fs::path(bin ? bin : "build") / "demo-site";
}

ptree Json(const std::string& name) {
    ptree tree;
    boost::property_tree::read_json((Site() / name).string(), tree);
    return tree;
}

// Width and height of a PNG file; 0 x 0 when it is none.
std::pair<int, int> PngSize(const fs::path& file) {
    std::string bytes = testsupport::ReadText(file);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    auto word = [&](size_t at) {
        return int((unsigned char)bytes[at]) << 24 | int((unsigned char)bytes[at + 1]) << 16 |
               int((unsigned char)bytes[at + 2]) << 8 | int((unsigned char)bytes[at + 3]);
    };
    return {word(16), word(20)};
}

// The file under static/ an address of img.site.test names.
fs::path Picture(const std::string& address) {
    const std::string host = "http://img.site.test/";
    return address.rfind(host, 0) == 0 ? Site() / "static" / address.substr(host.size()) : fs::path();
}

void CollectGroups(const ptree& groups, std::set<int>& grouped, int& unnamed) {
    for (const auto& [unused, group] : groups) {
        if (group.get<std::string>("name", "").empty()) ++unnamed;
        if (auto apps = group.get_child_optional("apps"))
            for (const auto& [unused2, app] : *apps) grouped.insert(std::stoi(app.get_value<std::string>()));
        if (auto inner = group.get_child_optional("groups")) CollectGroups(*inner, grouped, unnamed);
    }
}

TEST(DemoSite, EveryGameHasANameAnIconOfEachSizeAndANamedGroup) {
    ptree catalogue = Json("games.json");
    std::set<int> ids, grouped;
    int unnamed = 0;
    for (const auto& [unused, game] : catalogue.get_child("games")) {
        int id = std::stoi(game.get<std::string>("id"));
        std::string name = game.get<std::string>("name");
        ids.insert(id);
        EXPECT_FALSE(name.empty()) << id;
        EXPECT_EQ(name.find_first_of("<>&\""), std::string::npos) << name;
        EXPECT_EQ(PngSize(Picture(game.get<std::string>("logo"))), std::make_pair(16, 16)) << name;
        EXPECT_EQ(PngSize(Picture(game.get<std::string>("logo75"))), std::make_pair(75, 75)) << name;
    }
    EXPECT_GE(ids.size(), 30u);
    CollectGroups(catalogue.get_child("groups"), grouped, unnamed);
    EXPECT_EQ(unnamed, 0);
    EXPECT_EQ(grouped, ids) << "every game in a group, every grouped game in the catalogue";
}

TEST(DemoSite, EveryAccountAndPlayerHasAPortrait) {
    int people = 0;
    const ptree accounts = Json("accounts.json"), players = Json("players.json");
    for (const auto& [unused, account] : accounts.get_child("accounts")) {
        EXPECT_EQ(PngSize(Picture(account.get<std::string>("head", ""))), std::make_pair(96, 96))
            << account.get<std::string>("name");
        ++people;
    }
    for (const auto& [unused, player] : players.get_child("players")) {
        EXPECT_EQ(PngSize(Picture(player.get<std::string>("headurl", ""))), std::make_pair(96, 96))
            << player.get<std::string>("nickname");
        ++people;
    }
    EXPECT_GE(people, 3);
}

// The hosts of every http(s) address in the text.
std::vector<std::string> Hosts(const std::string& text) {
    std::vector<std::string> hosts;
    for (size_t at = text.find("http"); at != std::string::npos; at = text.find("http", at + 4)) {
        size_t start = text.compare(at, 7, "http://") == 0 ? at + 7 : text.compare(at, 8, "https://") == 0 ? at + 8 : 0;
        if (start) hosts.push_back(text.substr(start, text.find_first_of("/\"' >", start) - start));
    }
    return hosts;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The pages fetch nothing from outside the site, and the games' pages are canvas games with
// their game's icon as the page's icon.
TEST(DemoSite, PagesStayOnTheSiteAndGamesShowTheirIcons) {
    int games = 0, withSound = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Site())) {
        const fs::path& file = entry.path();
        if (file.extension() != ".html") continue;
        const std::string page = testsupport::ReadText(file);
        for (const std::string& host : Hosts(page)) EXPECT_TRUE(EndsWith(host, "site.test")) << file << ": " << host;
        if (file.filename() != "index.html" || file.parent_path().parent_path().filename() != "g.site.test") continue;
        const std::string id = file.parent_path().filename().string();
        ++games;
        EXPECT_NE(page.find("<canvas"), std::string::npos) << file;
        EXPECT_NE(page.find("<link rel=\"icon\" type=\"image/png\" href=\"http://img.site.test/icons/" + id + "s.png\">"),
                  std::string::npos)
            << file;
        if (page.find("AudioContext") != std::string::npos) ++withSound;
    }
    EXPECT_GE(games, 3);
    EXPECT_GE(withSound, 1);
}

TEST(DemoSite, AdvertisementsSayTheyAreDemoAdvertisements) {
    int ads = 0;
    ptree config;
    boost::property_tree::read_xml((Site() / "ads.xml").string(), config);
    for (const auto& [unused, window] : config.get_child("ads")) {
        const std::string url = window.get<std::string>("url");
        const std::string page = testsupport::ReadText(Site() / "static" / "ads.site.test" / fs::path(url).filename());
        EXPECT_NE(page.find("演示广告 · Demo advertisement"), std::string::npos) << url;
        ++ads;
    }
    EXPECT_GE(ads, 1);
}

}  // namespace
