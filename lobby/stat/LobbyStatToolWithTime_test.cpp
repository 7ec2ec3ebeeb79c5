#include "lobby/stat/LobbyStatToolWithTime.h"

#include <gtest/gtest.h>

#include <set>

#include "base/keeper/HttpKeeper.h"
#include "kit/core/TimeCallback.h"
#include "lobby/stat/StatEvents.h"
#include "net/http/NetSettings.h"
#include "sys/thread/test/PumpUntil.h"
#include "tests/support/SiteSimTest.h"

namespace lobby {
namespace {

// A reporter with the parameters of the examples.
struct Reporter : LobbyStatToolWithTime {
    Reporter() {
        SetParam("ver", "2.3.1.4");
        SetParam("subver", "7");
        SetParamInt("uid", 123);
    }
};

TEST(StatTool, QueryTable) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> counters;
        bool withUserName;
        const char* query;
    } cases[] = {
        {{{"login", "1"}, {"onlinetime", "0"}}, false, "stat?event=200001,200014&val=1,0&ver=2.3.1.4&subver=7&uid=123"},
        {{{"login", "1"}, {"download_game_list_time", "812"}, {"download_game_list", "1"}},
         false,
         "stat?event=200006,200007,200001&val=1,812,1&ver=2.3.1.4&subver=7&uid=123"},
        {{{"login_error-4", "1"}}, false, "stat?event=200015&val=4-1&ver=2.3.1.4&subver=7&uid=123"},
        {{{"x-y-z", "3"}, {"open_app-1234", "2"}}, false, "stat?event=200004,0&val=1234-2,y-z-3&ver=2.3.1.4&subver=7&uid=123"},
        {{{"unknown", "5"}, {"Login", "1"}}, false, "stat?event=0,0&val=1,5&ver=2.3.1.4&subver=7&uid=123"},
        {{}, false, "stat?event=&val=&ver=2.3.1.4&subver=7&uid=123"},
        {{}, true, "stat?event=&val=&ver=2.3.1.4&subver=7&uid=123&username="},
        // Typed texts travel encoded: no parameter of their own, no broken address.
        {{{"search_key-a&uid=1 #%", "1"}}, false,
         "stat?event=200008&val=a%26uid%3D1%20%23%25-1&ver=2.3.1.4&subver=7&uid=123"},
        {{{"search_key-星,海", "1"}}, false, "stat?event=200008&val=%E6%98%9F%2C%E6%B5%B7-1&ver=2.3.1.4&subver=7&uid=123"},
    };
    for (const Case& c : cases) {
        Reporter r;
        for (const auto& [name, value] : c.counters) r.counters[name] = value;
        EXPECT_EQ(r.BuildQuery(c.withUserName), c.query);
    }
    Reporter named;
    named.SetParam("username", "a b&c=d");
    EXPECT_EQ(named.BuildQuery(true), "stat?event=&val=&ver=2.3.1.4&subver=7&uid=123&username=a%20b%26c%3Dd");
}

TEST(StatTool, EveryEventHasItsCode) {
    std::set<std::string> codes;
    for (size_t i = 0; i < kStatEventCount; ++i) {
        EXPECT_EQ(LobbyStatToolWithTime::EventCode(kStatEvents[i].name), kStatEvents[i].code);
        codes.insert(kStatEvents[i].code);
    }
    EXPECT_EQ(codes.size(), 35u);
    EXPECT_EQ(LobbyStatToolWithTime::EventCode("push_add_frient"), "200009");
    EXPECT_EQ(LobbyStatToolWithTime::EventCode("tab_shortcut_failed"), "200606");
    EXPECT_EQ(LobbyStatToolWithTime::EventCode(""), "0");
    EXPECT_EQ(LobbyStatToolWithTime::EventCode("login "), "0");
}

TEST(StatTool, CounterRules) {
    LobbyStatToolWithTime r;
    r.AddEvent("a", 2);
    r.AddEvent("a", 2);
    EXPECT_EQ(r.counters["a"], "4");
    r.SetEventText("a", "x");
    r.AddEvent("a", 1);
    EXPECT_EQ(r.counters["a"], "1");
    r.AddEvent("", 5);
    r.SetEventText("", "x");
    r.SetEventText("b", "");
    r.SetEventValue("", 3);
    EXPECT_EQ(r.counters.size(), 1u);
    r.SetEventText("c", "007");
    r.SetEventValue("c", 7);  // the same number: the text stays
    EXPECT_EQ(r.counters["c"], "007");
    r.SetEventValue("c", 8);
    EXPECT_EQ(r.counters["c"], "8");
    r.SetEventText("big", "2147483647");
    r.AddEvent("big", 1);  // no wrap into negative counts
    EXPECT_EQ(r.counters["big"], "2147483648");
    EXPECT_EQ(r.GetParam("never"), "");
    EXPECT_EQ(r.params.count("never"), 1u);
    r.SetParamInt("uid", 0);
    EXPECT_EQ(r.GetParam("uid"), "0");
}

class StatClock : public ::testing::Test {
protected:
    void SetUp() override { kit::SetTimeCallbackClock([this] { return now; }); }
    void TearDown() override { kit::SetTimeCallbackClock({}); }
    kit::dword now = 5000;
};

TEST_F(StatClock, OnlineTimeInWholeSecondsAcrossTheTickWrap) {
    LobbyStatToolWithTime r;
    r.StopOnlineTime();  // nothing measured: nothing stored
    EXPECT_EQ(r.counters.count("onlinetime"), 0u);
    r.StartOnlineTime();
    EXPECT_EQ(r.counters["onlinetime"], "0");
    now += 61500;
    r.StopOnlineTime();
    EXPECT_EQ(r.counters["onlinetime"], "61");
    EXPECT_FALSE(r.onlineStartTick);
    EXPECT_FALSE(kit::ExistsTimeCallback(&r));

    now = 0xFFFFF000u;
    r.StartOnlineTime();
    now = 0x00001000u;  // 8192 ms later, past the wrap
    r.StopOnlineTime();
    EXPECT_EQ(r.counters["onlinetime"], "8");
}

class StatReports : public testsupport::SiteSimTest {
protected:
    static void SetUpTestSuite() {
        SiteSimTest::SetUpTestSuite();
        qvbase::HttpKeeper::Init("", 0, false);
    }
    static void TearDownTestSuite() {
        qvbase::HttpKeeper::Shutdown();
        SiteSimTest::TearDownTestSuite();
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SiteSimTest::SetUp());
        sim->ClearFaults();
        net::SetProxy(sim->ProxyUrl());
        origin = sys::ThreadManager::WrapCurrentThread();
        reporter.baseUrl = "http://stat.site.test/";
    }
    void TearDown() override {
        net::SetProxy("");
        kit::SetTimeCallbackClock({});
    }
    bool Idle() {
        return sys::test::PumpUntil(*origin, [&] { return reporter.Sender().InFlight() == 0; });
    }

    sys::Thread* origin = nullptr;
    Reporter reporter;
};

TEST_F(StatReports, OneGetPerReportAndAlertsLeaveTheCounters) {
    reporter.SetEventText("login", "1");
    reporter.StartOnlineTime();
    reporter.Send(false);
    EXPECT_TRUE(reporter.counters.empty());
    reporter.AddEvent("open_app-101", 1);
    reporter.SendAlert("cterror", 1);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(reporter.counters["open_app-101"], "1");
    reporter.StopOnlineTime();

    auto stats = sim->Requests("/stat");
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0].method, "GET");
    EXPECT_EQ(stats[0].host, "stat.site.test");
    EXPECT_EQ(stats[0].query, "event=200001,200014&val=1,0&ver=2.3.1.4&subver=7&uid=123");
    EXPECT_EQ(stats[0].Header("User-Agent"), "qvp");
    auto alerts = sim->Requests("/alert");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].query, "event=200502&val=1&ver=2.3.1.4&subver=7&uid=123");
}

TEST_F(StatReports, EveryTenMinutesOnlineTheCountersGoOut) {
    kit::dword now = 1000;
    kit::SetTimeCallbackClock([&] { return now; });
    reporter.StartOnlineTime();
    reporter.AddEvent("tab_drag", 1);
    now += LobbyStatToolWithTime::kOnlineReportMs;
    kit::ProcessTimeCallbacks();
    reporter.AddEvent("tab_pop", 1);
    now += LobbyStatToolWithTime::kOnlineReportMs;
    kit::ProcessTimeCallbacks();
    reporter.StopOnlineTime();
    ASSERT_TRUE(Idle());
    auto stats = sim->Requests("/stat");
    ASSERT_EQ(stats.size(), 2u);
    std::set<std::string> queries{stats[0].query, stats[1].query};
    EXPECT_EQ(queries.count("event=200014,200027&val=600,1&ver=2.3.1.4&subver=7&uid=123"), 1u);
    EXPECT_EQ(queries.count("event=200014,200022&val=1200,1&ver=2.3.1.4&subver=7&uid=123"), 1u);
}

TEST_F(StatReports, LostReportsAreNotRetriedAndTheCountersAreGone) {
    sim->SetFault(sitesim::FaultSpec("/stat").Status(500));
    reporter.AddEvent("page_home", 1);
    reporter.Send(false);
    ASSERT_TRUE(Idle());
    net::SetProxy("http://127.0.0.1:1");  // nothing listens there
    reporter.AddEvent("page_back", 1);
    reporter.Send(false);
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(reporter.counters.empty());
    EXPECT_EQ(sim->Hits("/stat"), 1);
}

TEST_F(StatReports, AHangingSiteKeepsTheQueueBounded) {
    sim->SetFault(sitesim::FaultSpec("/stat").Hang().Times(2));
    const int reports = int(StatSender::kMaxInFlight + StatSender::kMaxWaiting) + 6;
    for (int i = 1; i <= reports; ++i) {
        reporter.SetEventValue("push_mute", i);
        reporter.Send(false);
    }
    EXPECT_EQ(reporter.Sender().InFlight(), StatSender::kMaxInFlight);
    EXPECT_EQ(reporter.Sender().Waiting(), StatSender::kMaxWaiting);
    EXPECT_EQ(reporter.Sender().Dropped(), 6u);
    ASSERT_EQ(sim->WaitForHits("/stat", 2), 2);
    sim->Release();
    ASSERT_TRUE(Idle());
    std::set<std::string> values;
    for (const auto& r : sim->Requests("/stat")) values.insert(r.Param("val"));
    EXPECT_EQ(values.size(), StatSender::kMaxInFlight + StatSender::kMaxWaiting);
    for (const char* dropped : {"3", "4", "5", "6", "7", "8"}) EXPECT_EQ(values.count(dropped), 0u) << dropped;
    EXPECT_EQ(values.count("1") + values.count("2") + values.count("9") + values.count("40"), 4u);
}

TEST(StatTool, NothingGoesOutWithoutAServiceAddress) {
    LobbyStatToolWithTime r;
    r.AddEvent("login", 1);
    r.Send(false);
    r.SendAlert("ctdown", 1);
    EXPECT_TRUE(r.counters.empty());
    EXPECT_EQ(r.Sender().InFlight() + r.Sender().Waiting(), 0u);
    EXPECT_EQ(MakeVisitUrl("http://www.site.test/", ""), "http://www.site.test/qv.do?ss=17044&rt=1&g=1");
    EXPECT_EQ(MakeVisitUrl("http://www.site.test/", "7"), "http://www.site.test/qv.do?ss=17044&rt=1&g=7");
}

}  // namespace
}  // namespace lobby
