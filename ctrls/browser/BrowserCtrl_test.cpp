#include "ctrls/browser/BrowserCtrl.h"
#include <gtest/gtest.h>

namespace ctrls {
namespace {

TEST(BrowserCtrl, NavigateErrorTexts) {
    struct Case {
        const char* text;
        bool ok;
        const char *url, *frame;
        int status;
    } cases[] = {
        {"url=http://a/bframename=statuscode=404", true, "http://a/b", "", 404},
        {"url=uframename=mainstatuscode=-2146697211", true, "u", "main", -2146697211},
        {"url=uframename=fstatuscode=abc", true, "u", "f", 0},
        {"url=uframename=fstatuscode=99999999999", true, "u", "f", 0},
        {"url=ustatuscode=404", false, "", "", 0},
        {"url=uframename=f", false, "", "", 0},
        {"framename=fstatuscode=1", true, "", "f", 1},
    };
    for (const Case& c : cases) {
        std::string url, frame;
        int status = -7;
        ASSERT_EQ(ParseNavigateError(c.text, url, frame, status), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(url, c.url) << c.text;
        EXPECT_EQ(frame, c.frame) << c.text;
        EXPECT_EQ(status, c.status) << c.text;
    }
}

}  // namespace
}  // namespace ctrls
