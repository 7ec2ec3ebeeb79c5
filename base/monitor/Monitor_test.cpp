#include "base/monitor/Monitor.h"

#include <gtest/gtest.h>

namespace {

class MonitorTest : public ::testing::Test {
protected:
    std::uint32_t now = 1000;
    qvbase::MonitorRegistry registry{[this] { return now; }};
    qvbase::TimeMonitorItem* Item(const std::string& id) {
        return dynamic_cast<qvbase::TimeMonitorItem*>(registry.Find(id));
    }
};

TEST_F(MonitorTest, StartThenStopMeasuresTheElapsedTicks) {
    registry.StartTimer("http://img/a.png", "100210", 5000);
    now += 300;
    registry.StopTimer("http://img/a.png");
    qvbase::TimeMonitorItem* item = Item("http://img/a.png");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name, "100210");
    EXPECT_TRUE(item->IsDone());
    EXPECT_EQ(item->ToString(), "300");
    now += 50;
    registry.StopTimer("http://img/a.png");  // further feeds change nothing
    EXPECT_EQ(item->ToString(), "300");
}

TEST_F(MonitorTest, SecondStartKeepsTheFirstItemAndUnknownStopDoesNothing) {
    registry.StartTimer("u", "first", 5000);
    now += 10;
    registry.StartTimer("u", "second", 10);
    registry.StopTimer("other");
    EXPECT_EQ(registry.GetCount(), 1);
    EXPECT_EQ(Item("u")->name, "first");
    EXPECT_EQ(Item("u")->startTick, 1000u);
    EXPECT_EQ(registry.Find("other"), nullptr);
}

TEST_F(MonitorTest, LimitEndsAnUnstoppedMeasurement) {
    struct Case {
        int limit;
        std::uint32_t after;
        bool done;
    };
    for (Case c : {Case{5000, 5000, false}, Case{5000, 5001, true}, Case{0, 100000, false}, Case{-1, 100000, false}}) {
        now = 0xFFFFFF00u;  // the tick wraps during the measurement
        qvbase::MonitorRegistry r{[this] { return now; }};
        r.StartTimer("x", "100210", c.limit);
        now += c.after;
        auto* item = dynamic_cast<qvbase::TimeMonitorItem*>(r.Find("x"));
        EXPECT_EQ(item->IsDone(), c.done) << c.limit << " " << c.after;
        if (c.done) {
            EXPECT_EQ(item->endTick, now);
            EXPECT_EQ(item->ToString(), std::to_string(c.after));
        }
    }
}

TEST(TimeMonitorItem, FeedIgnoresTextsThatAreNoTick) {
    qvbase::TimeMonitorItem item("id", "n", 0, 0, 0, [] { return 0u; });
    for (const char* bad : {"", "12a", "-5", " 7", "99999999999"}) item.Feed(bad);
    EXPECT_EQ(item.startTick, 0u);
    item.Feed("40");
    item.Feed("x");
    EXPECT_FALSE(item.IsDone());
    item.Feed("100");
    EXPECT_TRUE(item.IsDone());
    EXPECT_EQ(item.ToString(), "60");
}

TEST(MonitorRegistry, OneProcessInTwentyKeepsARegistry) {
    int chosen = 0;
    for (std::uint64_t counter = 0; counter < 200; ++counter) chosen += qvbase::MonitorRegistry::ChosenByCounter(counter);
    EXPECT_EQ(chosen, 10);
    EXPECT_TRUE(qvbase::MonitorRegistry::ChosenByCounter(21));
    EXPECT_EQ(qvbase::MonitorRegistry::Instance(), qvbase::MonitorRegistry::Instance());
}

}  // namespace
