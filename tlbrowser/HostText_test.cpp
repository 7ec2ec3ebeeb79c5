#include "tlbrowser/HostText.h"
#include <gtest/gtest.h>

namespace tlb {
namespace {

TEST(HostText, CommandLineHandle) {
    struct Case {
        const char* line;
        std::uint32_t handle;
    } cases[] = {
        {"/hwnd=1234", 1234},          {"/hwnd=1234 /hwnd=99", 1234}, {"/HWND=1234", 0},
        {"-hwnd=1234", 0},             {"/hwnd=", 0},                 {"/hwnd=12ab", 12},
        {"x  /hwnd=7", 7},             {"/hwnd=99999999999", 0},      {"/hwnd=-5", 0},
        {"/hwnd=abc", 0},              {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseWindowHandle(GetCommandLineValue(SplitCommandLine(c.line), "hwnd")), c.handle)
            << c.line;
    EXPECT_EQ(SplitCommandLine("a  b "), (std::vector<std::string>{"a", "b"}));
}

TEST(HostText, NavigateErrorTextHasNoSeparators) {
    EXPECT_EQ(NavigateErrorText("http://a/x", "main", 404), "url=http://a/xframename=mainstatuscode=404");
    EXPECT_EQ(NavigateErrorText("u", "", int(0x800C0005)), "url=uframename=statuscode=-2146697211");
}

TEST(HostText, CookieTextsFollowTheXefererRule) {
    using V = std::vector<std::string>;
    EXPECT_EQ(CookieTextsToStore("t=1; domain=.site.test"), V{"t=1; domain=.site.test"});
    EXPECT_EQ(CookieTextsToStore("t=1; Xeferer=ab; path=/;"),
              (V{"t=1; Xeferer=ab; path=/;", "Xeferer=ab; path=/;"}));
    EXPECT_EQ(CookieTextsToStore("t=1; Xeferer"), V{"t=1; Xeferer"});  // ends inside the name
    EXPECT_EQ(CookieTextsToStore("t=1; Xeferer="), (V{"t=1; Xeferer=", "Xeferer="}));
}

TEST(HostText, SplitUrlParts) {
    struct Case {
        const char *url, *scheme, *host, *path, *query, *fragment;
    } cases[] = {
        {"no-scheme/x", "", "", "", "", ""},
        {"http://h", "http", "h", "", "", ""},
        {"http://h:8/a/b", "http", "h:8", "/a/b", "", ""},
        {"http://h/p?q=1", "http", "h", "/p", "?q=1", ""},
        {"http://h/p#f", "http", "h", "/p", "", "#f"},
        {"http://h/p?q#f?x", "http", "h", "/p", "?q", "#f?x"},
    };
    for (const Case& c : cases) {
        UrlParts p = SplitUrl(c.url);
        EXPECT_EQ(p.scheme, c.scheme) << c.url;
        EXPECT_EQ(p.host, c.host) << c.url;
        EXPECT_EQ(p.path, c.path) << c.url;
        EXPECT_EQ(p.query, c.query) << c.url;
        EXPECT_EQ(p.fragment, c.fragment) << c.url;
    }
}

TEST(HostText, FaviconFromLinksOrPageAddress) {
    EXPECT_EQ(FaviconUrl({"/i.ico", "http://cdn/j.ico"}, "http://h/p"), "http://cdn/j.ico");
    EXPECT_EQ(FaviconUrl({"/i.ico"}, "http://h:81/p?x"), "http://h:81/i.ico");
    EXPECT_EQ(FaviconUrl({"img/i.ico"}, "http://h/p"), "http://himg/i.ico");  // kept as the host joins it
    EXPECT_EQ(FaviconUrl({}, "https://h/p"), "https://h/favicon.ico");
    EXPECT_EQ(FaviconUrl({}, ""), "");
}

}  // namespace
}  // namespace tlb
