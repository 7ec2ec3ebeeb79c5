/*
 * Checks which addresses and folders get through to the desktop opener, and how tray tips and
 * time-outs are limited. The opener tests install a recorder in place of the real process start,
 * so nothing is launched and the exact argument list can be compared. The tray tests call plain
 * functions and need no desktop.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "kit/shell/LaunchUrl.h"
#include "kit/shell/TrayTip.h"

namespace {

TEST(LaunchUrl, OnlyWebAddressesReachTheOpenerAsOneArgument) {
    std::vector<std::vector<std::string>> calls;
    kit::SetUrlOpener([&](const std::vector<std::string>& argv) {
        calls.push_back(argv);
        return true;
    });
    const char* accepted[] = {"http://pay.site.test/a?b=1&c=2", "HTTPS://help.site.test/x;y", "http://h/$(id)"};
    for (const char* url : accepted) EXPECT_TRUE(kit::LaunchUrl(url)) << url;
    const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "-x http://a", "ftp://a",
                             "http://", "http:///path", "http://a b", "http://a\nb", "mailto:x@y", ""};
    for (const char* url : refused) EXPECT_FALSE(kit::LaunchUrl(url)) << url;
    // Exactly the three accepted addresses were recorded, so no refused one got as far as the
    // opener.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", "http://pay.site.test/a?b=1&c=2"}));
    EXPECT_EQ(calls[2][1], "http://h/$(id)");
    // The recorder holds a reference to the local calls, so it must be removed before the test
    // returns.
    kit::SetUrlOpener(nullptr);
}

TEST(OpenFolder, OnlyExistingAbsoluteFoldersReachTheOpener) {
    std::vector<std::vector<std::string>> calls;
    kit::SetUrlOpener([&](const std::vector<std::string>& argv) {
        calls.push_back(argv);
        return true;
    });
    std::string tmp = std::filesystem::temp_directory_path().string();
    EXPECT_TRUE(kit::OpenFolder(tmp));
    for (const char* refused : {"relative/folder", "", "-x", "/no/such/folder/here"})
        EXPECT_FALSE(kit::OpenFolder(refused)) << refused;
    EXPECT_FALSE(kit::OpenFolder("/proc/self/status")) << "a file is no folder";
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", tmp}));
    kit::SetUrlOpener(nullptr);
}

TEST(TrayTip, CutAtSixtyUnitsWithoutSplittingAPair) {
    std::string chinese;
    for (int i = 0; i < 80; ++i) chinese += "游";
    EXPECT_EQ(kit::TrayTipText(chinese), kit::ToUtf16(chinese).substr(0, 60));

    // The pair takes units 60 and 61. A cut at 60 would keep only its first half, so the text ends
    // at 59; with 58 letters the pair fills units 59 and 60 and stays.
    std::string astral = std::string(59, 'a') + "\U0001F600" + "b";
    kit::WString cut = kit::TrayTipText(astral);
    EXPECT_EQ(cut.size(), 59u);
    EXPECT_EQ(kit::TrayTipText(std::string(58, 'a') + "\U0001F600").size(), 60u) << "a whole pair fits";
    EXPECT_EQ(kit::TrayTipText("short"), kit::ToUtf16("short"));
}

TEST(TrayTip, TimeoutClamp) {
    EXPECT_EQ(kit::ClampTrayTimeout(30), 30);
    EXPECT_EQ(kit::ClampTrayTimeout(5), 10);
    EXPECT_EQ(kit::ClampTrayTimeout(99), 30);
    EXPECT_EQ(kit::ClampTrayTimeout(0), 0);
}

}  // namespace
