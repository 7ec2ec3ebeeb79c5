#include "base/shell/Browser.h"

#include <gtest/gtest.h>

#include "kit/shell/LaunchUrl.h"

TEST(Browser, DefaultBrowserGoesThroughTheKitOpener) {
    std::vector<std::string> last;
    kit::SetUrlOpener([&](const std::vector<std::string>& argv) {
        last = argv;
        return true;
    });
    EXPECT_TRUE(qvbase::OpenUrlInDefaultBrowser("https://help.site.test/", 10));
    EXPECT_EQ(last, (std::vector<std::string>{"xdg-open", "https://help.site.test/"}));
    EXPECT_FALSE(qvbase::OpenUrlInDefaultBrowser("file:///etc/passwd", 10));
    EXPECT_FALSE(qvbase::OpenUrlInIE("http://a.site.test/"));
    EXPECT_EQ(qvbase::GetIEMajorVersion(), 0);
    kit::SetUrlOpener(nullptr);
}
