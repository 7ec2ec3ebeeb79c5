#include "sitesim/server/Target.h"

#include <gtest/gtest.h>

namespace sitesim {
namespace {

TEST(Target, ResolvesHostPathAndQuery) {
    struct Case {
        std::string target, host_header;
        int refusal;
        std::string host, raw_path, query;
        bool proxy;
    } cases[] = {
        {"http://www.site.test/a/b?x=1", "", 0, "www.site.test", "/a/b", "x=1", true},
        {"HTTP://Img.Site.Test:8080", "", 0, "img.site.test", "/", "", true},
        {"http://site.test?q", "", 0, "site.test", "/", "q", true},
        {"http://g.site.test./p#frag", "", 0, "g.site.test", "/p", "", true},
        {"/p?x#y", "stat.site.test:81", 0, "stat.site.test", "/p", "x", false},
        {"/p", "", 0, "www.site.test", "/p", "", false},
        {"/p", "localhost:5000", 0, "www.site.test", "/p", "", false},
        {"/p", "[::1]:5000", 0, "www.site.test", "/p", "", false},
        {"http://127.0.0.1:4000/p", "", 0, "www.site.test", "/p", "", true},
        {"http://127.0.0.1:4001/p", "", 403, "127.0.0.1", "/p", "", true},
        {"http://site.test.evil.com/", "", 403, "site.test.evil.com", "/", "", true},
        {"http://xsite.test/", "", 403, "xsite.test", "/", "", true},
        {"http://a..site.test/", "", 403, "a..site.test", "/", "", true},
        {"http://a_b.site.test/", "", 403, "a_b.site.test", "/", "", true},
        {"/p", "example.com", 403, "example.com", "/p", "", false},
        {"http://u:p@www.site.test/", "", 400, "", "", "", true},
        {"https://www.site.test/", "", 501, "", "", "", false},
        {"www.site.test:443", "", 400, "", "", "", false},
        {"*", "", 400, "", "", "", false},
    };
    for (const auto& c : cases) {
        Target t = ResolveTarget(c.target, c.host_header, 4000);
        EXPECT_EQ(t.refusal, c.refusal) << c.target;
        if (c.refusal == 0 || c.refusal == 403) {
            EXPECT_EQ(t.host, c.host) << c.target;
            EXPECT_EQ(t.raw_path, c.raw_path) << c.target;
            EXPECT_EQ(t.query, c.query) << c.target;
        }
        EXPECT_EQ(t.proxy, c.proxy) << c.target;
    }
}

}  // namespace
}  // namespace sitesim
