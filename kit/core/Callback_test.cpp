#include "kit/core/Callback.h"

#include <gtest/gtest.h>

#include <string>

using namespace kit;

namespace {
struct Recorder {
    std::string log;
    void Plain() { log += 'p'; }
    void One(int a) { log += std::to_string(a); }
    void Two(int a, char b, int c) { log += std::to_string(a) + b + std::to_string(c); }
};
}  // namespace

TEST(Callback, BindChainAndProxy) {
    Recorder r;
    Callback cb;
    cb();  // empty: nothing happens
    EXPECT_TRUE(IsNull(cb));
    cb << callback(&r, &Recorder::Plain);
    cb << callback1(&r, &Recorder::One, 5);
    cb();
    EXPECT_EQ(r.log, "p5");

    Callback1<int> two = callback2(&r, &Recorder::Two, 'x', 9);
    two(1);
    EXPECT_EQ(r.log, "p51x9");

    // The bound value is stored as the parameter's type: a text literal becomes a std::string.
    struct Named {
        std::string got;
        void Set(int n, const std::string& s) { got = std::to_string(n) + s; }
    } named;
    Callback1<int> set = callback1(&named, &Named::Set, "abc");
    set(3);
    EXPECT_EQ(named.got, "3abc");

    Callback target;
    Callback proxy = Proxy(target);
    target = callback(&r, &Recorder::Plain);  // set after the proxy was made
    proxy();
    EXPECT_EQ(r.log, "p51x9p");

    Gate<int> positive = [](int v) { return v > 0; };
    EXPECT_TRUE(positive(3));
    EXPECT_FALSE(Gate<int>()(3));
}
