#include "sitesim/server/Faults.h"

#include <gtest/gtest.h>

namespace sitesim {
namespace {

Fault Parsed(const std::string& query) {
    Fault f;
    EXPECT_EQ(f.Parse(SplitFields(query, true)), "") << query;
    return f;
}

TEST(Faults, MostSpecificMatchWinsAndCountsExpire) {
    FaultTable table;
    table.Set(Parsed("path=/a*&status=500"));
    table.Set(Parsed("path=/a/b&status=404&times=1"));
    table.Set(Parsed("path=/a/b&host=img.site.test&status=403"));
    EXPECT_EQ(table.Take("img.site.test", "/a/b")->status, 403);
    EXPECT_EQ(table.Take("www.site.test", "/a/b")->status, 404);
    EXPECT_EQ(table.Take("www.site.test", "/a/b")->status, 500) << "the counted fault did not expire";
    EXPECT_EQ(table.Take("www.site.test", "/ab")->status, 500);
    EXPECT_FALSE(table.Take("www.site.test", "/b"));
    table.Set(Parsed("path=/a*&status=502"));
    EXPECT_EQ(table.Take("www.site.test", "/a/c")->status, 502) << "a fault for the same path was not replaced";
    table.Clear("", "/a*");
    EXPECT_FALSE(table.Take("www.site.test", "/a/c"));
}

TEST(Faults, RejectsBadFields) {
    for (const char* query : {"status=500", "path=x", "path=/a&status=42", "path=/a&delay_ms=-1",
                              "path=/a&header=nocolon", "path=/a&what=1", "path=/a&times=x",
                              "path=/a&repeat_to=-5", "path=/a&zip_entries=70000",
                              "path=/a&zip_entries=1&zip_name="}) {
        Fault f;
        EXPECT_NE(f.Parse(SplitFields(query, true)), "") << query;
    }
}

TEST(Faults, ReshapesTheReply) {
    Request request;
    request.headers = {{"If-None-Match", "W/\"v2\", \"v1\""}};
    Reply reply;
    reply.body = "0123456789abcdef";
    Parsed("path=/x&etag=v1&set_cookie=a%3D1&set_cookie=b%3D2&header=X-A%3A%20b&chunked=1").Apply(request, reply);
    EXPECT_EQ(reply.status, 304);
    EXPECT_TRUE(reply.body.empty());
    EXPECT_EQ(reply.framing, Framing::Chunked);
    Fields expected = {{"Set-Cookie", "a=1"}, {"Set-Cookie", "b=2"}, {"X-A", "b"}, {"ETag", "\"v1\""}};
    EXPECT_EQ(reply.headers, expected);

    Reply endless;
    Parsed("path=/x&endless=1&repeat_to=10").Apply(request, endless);
    EXPECT_TRUE(endless.endless);
    EXPECT_EQ(endless.repeat_to, 10u);
    EXPECT_EQ(endless.body, " ") << "nothing to repeat";
    EXPECT_EQ(endless.framing, Framing::Chunked) << "an endless body cannot carry a length";

    Reply image;
    image.content_type = "image/png";
    image.body = std::string(40, 'p');
    Parsed("path=/x&status=500").Apply(Request(), image);
    EXPECT_EQ(image.status, 500);
    EXPECT_EQ(image.content_type.rfind("text/plain", 0), 0u) << "an error status kept the picture";
}

}  // namespace
}  // namespace sitesim
