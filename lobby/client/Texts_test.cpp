// The session's texts and the post-update renames, without a client.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "lobby/sitemap/SiteMap.h"
#include "lobby/client/FormerName.h"
#include "lobby/client/SessionTexts.h"
#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

namespace lobby {
namespace {

TEST(SessionTexts, CookiesAndXeferer) {
    EXPECT_EQ(BuildCookieText("abc", "5", "0123456789abcdef", "site.test"),
              "t=abc; domain=.site.test; path=/; id=5; domain=.site.test; path=/; "
              "Xeferer=0123456789abcdef; domain=.site.test; path=/;");
    // The expected digits fix exactly which bytes are hashed: 32 for the check text alone, and 32
    // + 6 + 1 = 39 once "T1cket" and its zero byte follow. Leaving out the zero byte would change
    // the result.
    const std::string check = "5f2c8e41a07b93d6e18c4fa2b7d05e39";
    EXPECT_EQ(XefererValue(check, nullptr), "b51569ca967babd3") << "logged out: the check text alone";
    const std::string ticket = "T1cket";
    EXPECT_EQ(XefererValue(check, &ticket), "472fdc6101a11715") << "the ticket and a zero byte follow";
}

TEST(SessionTexts, LoginErrorMessages) {
    SiteMap sites;
    // Several codes share a text: 1, 128 and 1024 report a wrong account or password. The unknown
    // code 9999 gets the connection text of 2 and 2048, so a new code from the site still shows a
    // message.
    const std::pair<int, const char*> cases[] = {
        {1, "登录帐号或密码错误，请重试!"},  {128, "登录帐号或密码错误，请重试!"}, {1024, "登录帐号或密码错误，请重试!"},
        {8, "访问登录服务出错，请重新输入!"}, {16, "您的帐号被封禁!"},               {32, "您的帐号未激活!"},
        {64, "您的帐号已被注销!"},           {2, "连接失败，请检查网络连接后重试!"}, {2048, "连接失败，请检查网络连接后重试!"},
        {9999, "连接失败，请检查网络连接后重试!"}};
    for (auto [code, text] : cases) EXPECT_EQ(LoginErrorMessage(code, sites), std::string("[G1 [+75 [a50 ") + text) << code;
    // Codes 4 and 256 are compared only by their links, whose addresses come from the site map and
    // not from the message table.
    EXPECT_NE(LoginErrorMessage(4, sites).find("[^http://www.site.test/GetPasswd.do^ 找回密码]"), std::string::npos);
    EXPECT_NE(LoginErrorMessage(256, sites).find("[^http://safe.site.test/help_jsp/safety_help.jsp^ 安全中心]"),
              std::string::npos);
    EXPECT_EQ(DeletedGameMessage(sites),
              "[G1 [+75 [a50 该应用已经被删除，[^http://app.site.test/app/apps/list?origin=106^ 重新添加该应用]!");
}

TEST(SessionTexts, ProbeAddresses) {
    using Pair = std::pair<std::string, std::string>;
    // The last three pages guard the host comparison. "evilsite.test" ends with the domain but has
    // no dot before it, and "site.test.evil.test" merely starts with it, so neither may be probed.
    // The https page shows that the scheme is carried over to both addresses.
    const struct {
        const char* page;
        std::optional<Pair> probes;
    } cases[] = {
        {"http://site.test/home", Pair{"http://site.test", "http://g.site.test"}},
        {"http://apps.site.test/farm/", Pair{"http://site.test", "http://apps.site.test"}},
        {"https://g.site.test/1", Pair{"https://site.test", "https://g.site.test"}},
        {"http://evilsite.test/", std::nullopt},
        {"http://site.test.evil.test/", std::nullopt},
        {"not an address", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ProbeAddresses(c.page, "site.test"), c.probes) << c.page;
}

// The third text holds QTF link markup. Its special characters come out with a backtick before
// them, so the note shows the brackets and the address as plain text instead of making a link.
TEST(SessionTexts, UpdateNotes) {
    const struct {
        std::string file;
        std::optional<std::string> notes;
    } cases[] = {
        // The pieces after "*": "a", LF "b" kept, LF + blank skipped, LF "c" without a CR dropped.
        {"v2.3*a\r\n \r\nb\r\nc", std::string("[+75 a]&[+75 \nb]&")},
        {"no star\r\n", std::nullopt},
        {"*[^http://evil.test^ click]\r", std::string("[+75 `[`^http`:`/`/evil.test`^ click`]]&")},
    };
    for (const auto& c : cases) EXPECT_EQ(UpdateNotesQtf(c.file), c.notes) << c.file;
    // A user id of 0 is still written as "uid=0"; the field is not left out.
    EXPECT_EQ(FeedbackAddress("http://gadget.site.test/feedback.html", "2.3.1.4", "61", 0),
              "http://gadget.site.test/feedback.html?ver=2.3.1.4&sv=61&uid=0");
}

TEST(SessionTexts, SubVersion) {
    // The whole key must match: "Subversion=7" is passed over although it begins with "Subver",
    // and the line "Subver=" after it gives an empty value.
    const std::pair<const char*, const char*> cases[] = {
        {"Subver=7", "7"},
        {"[info]\r\nname=x\r\nSubver=12\r\n", "12"},
        {"subver=7", ""},  // the key is matched with its case
        {"Subversion=7\nSubver=", ""},
        {"", ""},
    };
    for (auto [text, version] : cases) EXPECT_EQ(SubVersionOf(text), version) << text;
}

TEST(FormerName, LaunchersGetTheCurrentName) {
    testsupport::TempDir home("former");
    LauncherFolders folders{home.File("Desktop"), home.File("autostart"), home.File("applications")};
    for (const std::string& f : {folders.desktop, folders.autostart, folders.applications + "/澜星游戏助手"})
        std::filesystem::create_directories(f);
    // The text differs between launchers only in its Name line, so the comparisons below show that
    // the name inside the file changed and the other lines did not.
    auto launcher = [](const std::string& name) { return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=lobby\n"; };
    testsupport::WriteText(folders.desktop + "/澜星游戏助手.desktop", launcher("澜星游戏助手"));
    testsupport::WriteText(folders.autostart + "/澜星游戏助手.desktop", launcher("澜星游戏助手"));
    testsupport::WriteText(folders.autostart + "/澜星游戏大厅.desktop", launcher("mine"));  // both present: both stay
    // The menu folder bears the former name as well as its two launchers, so the folder, the file
    // names and the names inside the files must change together.
    testsupport::WriteText(folders.applications + "/澜星游戏助手/澜星游戏助手.desktop", launcher("澜星游戏助手"));
    testsupport::WriteText(folders.applications + "/澜星游戏助手/卸载澜星游戏助手.desktop", launcher("卸载澜星游戏助手"));
    testsupport::WriteText(folders.autostart + "/zurodod.desktop", launcher("old"));

    RenameFormerLaunchers(folders);
    RemoveFormerAutorun(folders.autostart);

    auto text = [](const std::string& path) { return testsupport::ReadText(path); };
    EXPECT_EQ(text(folders.desktop + "/澜星游戏大厅.desktop"), launcher("澜星游戏大厅"));
    EXPECT_FALSE(std::filesystem::exists(folders.desktop + "/澜星游戏助手.desktop"));
    EXPECT_EQ(text(folders.autostart + "/澜星游戏大厅.desktop"), launcher("mine")) << "an existing file is never replaced";
    // With a launcher of the current name already there, the former one is neither renamed over it
    // nor deleted.
    EXPECT_TRUE(std::filesystem::exists(folders.autostart + "/澜星游戏助手.desktop"));
    const std::string menu = folders.applications + "/澜星游戏大厅";
    EXPECT_EQ(text(menu + "/澜星游戏大厅.desktop"), launcher("澜星游戏大厅"));
    EXPECT_EQ(text(menu + "/卸载澜星游戏大厅.desktop"), launcher("卸载澜星游戏大厅"));
    // This launcher has neither of the two names above; RemoveFormerAutorun is given only the
    // autostart folder and deletes it there.
    EXPECT_FALSE(std::filesystem::exists(folders.autostart + "/zurodod.desktop"));
}

}  // namespace
}  // namespace lobby
