#include "sitesim/common/RecordedRequest.h"

#include <gtest/gtest.h>

namespace sitesim {
namespace {

TEST(RecordedRequest, TextFormRoundTripsAnyBytes) {
    RecordedRequest r;
    r.seq = 7;
    r.time_ms = 1700000000123;
    r.method = "POST";
    r.target = "http://www.site.test/a b?x=%41";
    r.version = "HTTP/1.1";
    r.host = "www.site.test";
    r.path = "/a b";
    r.query = "x=%41&y=+";
    r.remote = "127.0.0.1:1234";
    r.proxy = true;
    r.headers = {{"Cookie", "t=1; id=2"}, {"X-Empty", ""}, {"X-Odd", "100% \r\n\x01 ok"}};
    r.body = std::string("line1\nline2\0end\xff", 16);
    RecordedRequest empty;
    empty.seq = 8;

    std::vector<RecordedRequest> parsed;
    ASSERT_TRUE(ParseRecord(FormatRecord({r, empty}), parsed));
    ASSERT_EQ(parsed.size(), 2u);
    const RecordedRequest& p = parsed[0];
    EXPECT_EQ(p.seq, 7);
    EXPECT_EQ(p.time_ms, r.time_ms);
    EXPECT_EQ(p.target, r.target);
    EXPECT_EQ(p.path, r.path);
    EXPECT_EQ(p.query, r.query);
    EXPECT_TRUE(p.proxy);
    EXPECT_EQ(p.headers, r.headers);
    EXPECT_EQ(p.body, r.body);
    EXPECT_EQ(p.Param("x"), "A");
    EXPECT_EQ(p.Param("y"), " ");
    EXPECT_EQ(p.Header("cookie"), "t=1; id=2");
    EXPECT_EQ(parsed[1].seq, 8);
    EXPECT_TRUE(parsed[1].headers.empty());
}

TEST(RecordedRequest, RejectsMalformedText) {
    std::vector<RecordedRequest> out;
    for (const char* text : {"request 1\nmethod GET\n", "method GET\nend\n", "request x\nend\n",
                             "request 1\nheader onlyname\nend\n", "request 1\nrequest 2\nend\n"})
        EXPECT_FALSE(ParseRecord(text, out)) << text;
    EXPECT_TRUE(ParseRecord("", out));
}

}  // namespace
}  // namespace sitesim
