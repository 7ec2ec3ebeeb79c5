#include "lobby/applist/AppDownloader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/threading/AsyncWorker.h"
#include "kit/core/TimeCallback.h"
#include "lobby/store/GroupXml.h"
#include "net/http/NetSettings.h"
#include "tests/support/FileText.h"
#include "tests/support/JobThreads.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SiteSimTest.h"
#include "tests/support/TempDir.h"

namespace lobby {
namespace {

using sitesim::FaultSpec;

constexpr char kMenuPath[] = "/getappmenulist.do";
constexpr char kListPath[] = "/zuviduzedu/gamelist";
constexpr char kSigned[] = "time=03/07/2011 21:05:09&date=00112233445566778899aabbccddeeff";
constexpr char kGameList[] =
    "<gamelist><type name=\"热门推荐\"><app><id>101</id><name>星海传说</name></app></type>"
    "<type name=\"角色扮演\"><type name=\"仙侠\"><app><id>105</id></app></type></type></gamelist>";

struct Outcome : sigslot::has_slots<> {
    int done = 0, failed = 0;
    void Watch(AppDownloader& d) {
        d.SignalDone.connect(this, &Outcome::Done);
        d.SignalFailed.connect(this, &Outcome::Failed);
    }
    void Done() { ++done; }
    void Failed() { ++failed; }
};

class AppDownloaderTest : public testsupport::SiteSimTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SiteSimTest::SetUp());
        sim->ClearFaults();
        net::SetProxy(sim->ProxyUrl());
        kit::SetTimeCallbackClock([this] { return now; });
        qvbase::AsyncWorker::SetDefaultRunner([this](kit::Callback job) { jobs.Run(job); });
        service.menuListUrl = "http://gadget.site.test/getappmenulist.do?l=game";
        service.gameListUrl = "http://gadget.site.test/zuviduzedu/gamelist";
        service.signedForm = [] { return std::string(kSigned); };
        service.addEvent = [this](const std::string& name, int count) { events.emplace_back(name, count); };
        std::filesystem::create_directories(data.path / "lobby");
    }
    void TearDown() override {
        Settle();
        qvbase::AsyncWorker::SetDefaultRunner({});
        kit::SetTimeCallbackClock({});
        net::SetProxy("");
    }
    void Advance(kit::dword ms) {
        now += ms;
        kit::ProcessTimeCallbacks();
    }
    // Lets every started request end and its completion (and any retry) run on this thread.
    void Settle() {
        for (int round = 0; round < 20; ++round) {
            ASSERT_TRUE(jobs.WaitEnded(jobs.Started(), std::chrono::seconds(30)));
            Advance(1);
            if (jobs.Ended() == jobs.Started() && kit::GetTimeCallbackDelay() < 0) return;
        }
        FAIL() << "the downloads did not settle";
    }

    kit::dword now = 5000;
    testsupport::JobThreads jobs{std::chrono::seconds(30)};
    testsupport::TempDir data{"applist"};
    testsupport::ScopedEnv dataHome{"XDG_DATA_HOME", data.path.string()};
    std::vector<std::pair<std::string, int>> events;
    CatalogueService service;
};

TEST_F(AppDownloaderTest, MenuListIsAPlainGet) {
    AppDownloader menu(AppDownloader::kMenuList, service);
    Outcome outcome;
    outcome.Watch(menu);
    menu.Start();
    EXPECT_EQ(menu.state, 1);
    Settle();
    EXPECT_EQ(outcome.done, 1);
    EXPECT_EQ(menu.state, 2);
    ASSERT_EQ(menu.model.menuItems.size(), 3u);  // the demo user's games
    EXPECT_EQ(menu.model.menuItems[0].id, 101);
    EXPECT_EQ(menu.model.menuItems[0].name, "星海传说");
    EXPECT_EQ(menu.model.menuItems[0].logo, "http://img.site.test/icons/101s.png");
    EXPECT_EQ(menu.model.menuItems[2].id, 105);

    auto requests = sim->Requests(kMenuPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].host, "gadget.site.test");
    EXPECT_EQ(requests[0].query, "l=game");
    EXPECT_TRUE(events.empty());
}

TEST_F(AppDownloaderTest, RetriesThreeTimesAtMost) {
    struct Case {
        const char* what;
        int status, times;
        const char* body;
        int requests, done, failed, retries;
    } cases[] = {
        {"four failures", 500, 4, nullptr, 4, 0, 1, 3},
        {"one failure", 500, 1, nullptr, 2, 1, 0, 0},
        {"redirects are not followed", 302, 4, nullptr, 4, 0, 1, 3},
        {"an error page is no answer, and no retry", 200, 1, "<html><body>busy</body></html>", 1, 0, 1, 0},
        {"a root without host", 200, 1, "<menu><app id=\"1\"/></menu>", 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim->Clear();
        FaultSpec fault(kMenuPath);
        fault.Status(c.status).Times(c.times);
        if (c.body) fault.Body(c.body);
        ASSERT_TRUE(sim->SetFault(fault));
        AppDownloader menu(AppDownloader::kMenuList, service);
        menu.model.menuItems.push_back(AppItem{7, "", "", "kept", ""});
        Outcome outcome;
        outcome.Watch(menu);
        menu.Start();
        Settle();
        EXPECT_EQ(sim->Hits(kMenuPath), c.requests);
        EXPECT_EQ(outcome.done, c.done);
        EXPECT_EQ(outcome.failed, c.failed);
        EXPECT_EQ(menu.retries, c.retries);
        EXPECT_EQ(menu.state, 2);
        if (c.failed) {
            ASSERT_EQ(menu.model.menuItems.size(), 1u);
            EXPECT_EQ(menu.model.menuItems[0].name, "kept");
        }
        sim->ClearFaults();
    }
}

TEST_F(AppDownloaderTest, GameListIsSignedAndKeptOnlyWhenGood) {
    ASSERT_TRUE(sim->SetFault(FaultSpec(kListPath).Status(200).Body(kGameList).Times(1)));
    AppDownloader list(AppDownloader::kGameList, service);
    Outcome outcome;
    outcome.Watch(list);
    list.Start();
    Settle();
    ASSERT_EQ(outcome.done, 1);
    ASSERT_EQ(list.model.root.subgroups.size(), 2u);
    EXPECT_EQ(list.model.root.subgroups[1].subgroups[0].items[0].id, 105);
    std::string stored;
    ASSERT_TRUE(LoadGroupXml(stored));
    EXPECT_EQ(stored, kGameList);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, "download_game_list_time");
    EXPECT_GE(events[0].second, 0);
    EXPECT_EQ(events[1], (std::pair<std::string, int>("download_game_list", 1)));

    auto requests = sim->Requests(kListPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].host, "gadget.site.test");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[0].body, kSigned);

    // Answers that are no usable game list leave the model and the stored copy alone.
    for (const char* bad : {"<html>error</html>", "<gamelist/>", "<gamelist><note/></gamelist>", "<menu host=\"x\"/>", ""}) {
        SCOPED_TRACE(bad);
        ASSERT_TRUE(sim->SetFault(FaultSpec(kListPath).Status(200).Body(bad).Times(1)));
        list.Restart();
        Settle();
        EXPECT_EQ(outcome.done, 1);
        EXPECT_EQ(list.model.root.subgroups.size(), 2u);
        ASSERT_TRUE(LoadGroupXml(stored));
        EXPECT_EQ(stored, kGameList);
    }
    EXPECT_EQ(outcome.failed, 5);
}

// Answers that never end or pass the cap fail like a lost connection: retried, then failed,
// with the model and the stored copy kept.
TEST_F(AppDownloaderTest, EndlessAndHugeGameListsFail) {
    std::string stored = kGameList;
    SaveGroupXml(stored);
    struct Case {
        const char* what;
        FaultSpec fault;
    } cases[] = {
        {"endless", FaultSpec(kListPath).Status(200).Body(kGameList).Endless()},
        {"huge", FaultSpec(kListPath).Status(200).Body("<app/>").RepeatTo(qvbase::kGameListLimits.maxBodyBytes + 1)},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim->Clear();
        ASSERT_TRUE(sim->SetFault(c.fault));
        AppDownloader list(AppDownloader::kGameList, service);
        list.model.root.items.push_back(AppItem{7, "", "", "kept", ""});
        Outcome outcome;
        outcome.Watch(list);
        list.Start();
        Settle();
        EXPECT_EQ(sim->Hits(kListPath), 1 + AppDownloader::kMaxRetries);
        EXPECT_EQ(outcome.failed, 1);
        EXPECT_EQ(outcome.done, 0);
        ASSERT_EQ(list.model.root.items.size(), 1u);
        EXPECT_EQ(list.model.root.items[0].name, "kept");
        ASSERT_TRUE(LoadGroupXml(stored));
        EXPECT_EQ(stored, kGameList);
    }
    sim->ClearFaults();
}

TEST_F(AppDownloaderTest, StartDownloadsAgainOnlyWhenStale) {
    AppDownloader menu(AppDownloader::kMenuList, service);
    menu.Start();
    menu.Start();  // running: nothing
    Settle();
    EXPECT_EQ(sim->Hits(kMenuPath), 1);
    Advance(AppDownloader::kStaleAfterMs - 10);
    menu.Start();
    Settle();
    EXPECT_EQ(sim->Hits(kMenuPath), 1);
    Advance(10);
    menu.Start();
    Settle();
    EXPECT_EQ(sim->Hits(kMenuPath), 2);
    menu.Restart();
    Settle();
    EXPECT_EQ(sim->Hits(kMenuPath), 3);
}

TEST_F(AppDownloaderTest, DestroyingDropsThePendingRetry) {
    ASSERT_TRUE(sim->SetFault(FaultSpec(kMenuPath).Status(503).Times(1)));
    {
        AppDownloader menu(AppDownloader::kMenuList, service);
        menu.Start();
        ASSERT_TRUE(jobs.WaitEnded(1, std::chrono::seconds(30)));
        Advance(1);  // the failure arrives and schedules the retry
        EXPECT_EQ(menu.retries, 1);
    }
    Settle();
    EXPECT_EQ(sim->Hits(kMenuPath), 1);
}

}  // namespace
}  // namespace lobby
