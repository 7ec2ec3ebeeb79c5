/*
 * Drives the repair window on the headless backend with a clock the test moves by hand and a
 * clearing whose answer it can hold back. A test opens a window, calls its handlers directly, then
 * releases the clearing and runs the kit's callbacks so that the completion reaches the window.
 * Moving the clock by 1 ms or by the full limit decides whether the job or the time limit ends the
 * repair. Settings and event counters are shared beyond one window, so SetUp resets them and some
 * tests clear the counters again midway.
 */
#include "lobby/repair/FixGameWnd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "ctrls/browser/BrowserCtrl.h"
#include "kit/core/TimeCallback.h"
#include "kit/host/Host.h"
#include "lobby/stat/LobbyStatToolWithTime.h"
#include "lobby/store/DataManager.h"
#include "tests/support/JobThreads.h"

namespace lobby {
namespace {

// A clearing that answers what it was told, once the test lets it.
struct FakeClearer : CacheClearer {
    std::mutex mutex;
    std::condition_variable released;
    // Starts open, so a test that never calls Hold gets its answer without waiting.
    bool open = true;
    bool answer = true;
    int calls = 0;
    bool Clear() override {
        std::unique_lock hold(mutex);
        ++calls;
        // The predicate lets a Clear that starts after Release pass at once, though it missed the
        // notification.
        released.wait(hold, [this] { return open; });
        return answer;
    }
    void Hold() {
        std::lock_guard hold(mutex);
        open = false;
    }
    void Release() {
        {
            std::lock_guard hold(mutex);
            open = true;
        }
        // Notified after the inner block has given up the mutex, so a woken waiter can take it
        // straight away.
        released.notify_all();
    }
};

struct Client : FixGameClient {
    DataManager* store = nullptr;
    int feedback = 0;
    DataManager* GetStore() override { return store; }
    std::string GetSiteDomain() override { return "site.test"; }
    void SendFeedback() override { ++feedback; }
};

class FixGameWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit::host::SetBackend(kit::host::Backend::HEADLESS);
        kit::SetTimeCallbackClock([this] { return ms; });
        qvbase::AsyncWorker::SetDefaultRunner([this](kit::Callback job) { jobs.Run(job); });
        // The configuration is a single shared instance that closing a window writes to. A stored
        // false loads as a ticked box, since an unticked one is kept as "1".
        qvbase::Config::Instance().Set(qvbase::kFixGameCookie.key, false);
        qvbase::Config::Instance().Set(qvbase::kFixGameFlash.key, false);
        statTool.counters.clear();
    }
    // The order matters. The window goes first so that no completion can reach it; the release
    // must come before the wait, or a held job would never end. The runner and the clock both
    // capture the fixture, so they are replaced only once the jobs have ended and the remaining
    // callbacks have run.
    void TearDown() override {
        window.reset();
        clearer->Release();
        EXPECT_TRUE(jobs.WaitEnded(jobs.Started(), std::chrono::seconds(30)));
        qvbase::AsyncWorker::SetDefaultRunner({});
        kit::ProcessTimeCallbacks();
        kit::SetTimeCallbackClock(nullptr);
    }
    FixGameWnd& Open() {
        // The address lambda reads url at each call, so a test can change it while the window is
        // open.
        window = std::make_unique<FixGameWnd>(&client, &page, [this] { return url; });
        window->startClearing = [this](ctrls::BrowserCtrl* p) -> std::shared_ptr<CacheClearer> {
            clearedPages.push_back(p);
            return clearer;
        };
        window->Open();
        return *window;
    }
    // Runs the kit's callbacks until the jobs started so far have ended and their completions ran.
    void Finish() {
        ASSERT_TRUE(jobs.WaitEnded(jobs.Started(), std::chrono::seconds(30)));
        // One millisecond lets waiting completions run yet stays far below the 2000 ms limit, so
        // the job's result decides the outcome and not the timeout.
        Pass(1);
    }
    void Pass(int milliseconds) {
        // The clock jumps in one step and the callbacks are then processed once.
        ms += milliseconds;
        kit::ProcessTimeCallbacks();
    }
    std::string Status() const { return std::string(window->statusText.GetText()); }

    testsupport::JobThreads jobs{std::chrono::seconds(30)};
    std::shared_ptr<FakeClearer> clearer = std::make_shared<FakeClearer>();
    std::vector<ctrls::BrowserCtrl*> clearedPages;
    ctrls::BrowserCtrl page;
    std::string url = "http://g.site.test/101/";
    Client client;
    std::unique_ptr<FixGameWnd> window;
    kit::dword ms = 1000;
};

TEST_F(FixGameWndTest, OptionsAndClosing) {
    FixGameWnd& w = Open();
    EXPECT_EQ(w.GetCaption(), "游戏修复");
    EXPECT_TRUE(w.IsTopMost());
    EXPECT_TRUE(w.IsToolWindow());
    EXPECT_EQ(w.GetStdSize(), kit::Size(486, 378));
    EXPECT_TRUE(w.cacheOption.Get() && w.flashOption.Get()) << "both repairs ticked by default";
    EXPECT_TRUE(w.actionButton.IsEnabled());
    EXPECT_EQ(w.actionButton.GetLabel(), "立即修复");
    EXPECT_FALSE(w.statusText.IsShown());
    EXPECT_EQ(w.actionButton.GetRect(), kit::RectC(188, 180, 112, 34));
    // With offsets of 11 from the right and 6 from the bottom, the button's left edge is 406 and
    // its top 350.
    EXPECT_EQ(w.cancelButton.GetRect(), kit::RectC(486 - 11 - 69, 378 - 6 - 22, 69, 22));

    w.cacheOption.SetData(0);
    // The test fires the change itself, which runs UpdateActionEnabled.
    w.cacheOption.WhenChange();
    EXPECT_TRUE(w.actionButton.IsEnabled());
    w.flashOption.SetData(0);
    w.flashOption.WhenChange();
    EXPECT_FALSE(w.actionButton.IsEnabled()) << "nothing to repair";

    // "取消" keeps nothing.
    w.cancelButton.WhenAction();
    EXPECT_FALSE(w.IsOpen());
    // Still the value SetUp stored, although both boxes were unticked before the cancel.
    EXPECT_FALSE(qvbase::Config::Instance().GetBool(qvbase::kFixGameCookie.key));
    // The close box keeps the unticked boxes: their keys read "1".
    Open();
    window->cacheOption.SetData(0);
    window->flashOption.SetData(0);
    window->WhenClose();
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(qvbase::Config::Instance().GetString(qvbase::kFixGameCookie.key), "1");
    EXPECT_EQ(qvbase::Config::Instance().GetString(qvbase::kFixGameFlash.key), "1");
    Open();
    EXPECT_FALSE(window->cacheOption.Get());
    // The constructor checks the loaded options too, so the button starts disabled without any
    // change event.
    EXPECT_FALSE(window->actionButton.IsEnabled());
}

// Each repair: what was ticked, what the clearing answered, and when the result came.
TEST_F(FixGameWndTest, RepairOutcomes) {
    struct Case {
        bool cache, flash;
        bool answer;
        bool stop;  // the user presses "停止修复" before the answer
        bool succeeded;
    } cases[] = {
        {true, true, true, false, true},   {true, true, false, false, false}, {false, true, false, false, true},
        {true, false, true, false, true},  {true, true, true, true, false},
    };
    // The second case requests 0x11 but gets only 0x10 because the clearing answers false, so it
    // fails. The third gets the same false answer but never asked for the cache, so it succeeds.
    // The last has a good answer that comes after the stop.
    for (const Case& c : cases) {
        statTool.counters.clear();
        clearer->answer = c.answer;
        // Holding the answer keeps the job from finishing while the REPAIRING state is checked.
        clearer->Hold();
        FixGameWnd& w = Open();
        w.cacheOption.SetData(c.cache);
        w.flashOption.SetData(c.flash);
        w.OnAction();
        EXPECT_EQ(w.GetState(), FixGameWnd::REPAIRING);
        EXPECT_EQ(Status(), "正在修复，请稍后...");
        EXPECT_EQ(w.actionButton.GetLabel(), "停止修复");
        EXPECT_FALSE(w.cacheOption.IsShown() || w.pluginLink.IsShown());
        EXPECT_EQ(clearedPages.size(), c.cache ? 1u : 0u) << "the tab's host is asked only for the cache";
        clearedPages.clear();
        // A second action during REPAIRING is the stop. Releasing the clearing afterwards shows
        // that the late result does not alter the verdict.
        if (c.stop) w.OnAction();
        clearer->Release();
        Finish();
        EXPECT_EQ(w.GetState(), FixGameWnd::FINISHED);
        EXPECT_EQ(w.actionButton.GetLabel(), "重新修复");
        EXPECT_EQ(Status(), c.succeeded ? "恭喜您！修复已完成" : "很遗憾，本次修复失败，请稍后再试")
            << c.cache << c.flash << c.answer << c.stop;
        // This checks whether the event's key is present, not how often it was counted.
        EXPECT_EQ(statTool.counters.count("wnd_fix_failed"), c.succeeded ? 0u : 1u);
        EXPECT_EQ(w.GetJob(), nullptr);
        EXPECT_FALSE(w.cacheOption.IsShown()) << "the options stay hidden after a repair";
    }
}

// A clearing still running after 2 s fails the repair then; the job runs on and its record
// is freed once, by the job, when it ends (ASan watches both).
TEST_F(FixGameWndTest, SlowClearingFailsAtTheLimit) {
    clearer->Hold();
    FixGameWnd& w = Open();
    w.OnAction();
    // A weak reference lets the test watch the record's lifetime without prolonging it.
    std::weak_ptr<FixInfo> record = w.GetJob();
    // The clock starts at 1000, so the limit falls due at 3000: at 2999 the repair still runs, and
    // one more millisecond ends it.
    Pass(1999);
    EXPECT_EQ(w.GetState(), FixGameWnd::REPAIRING);
    Pass(1);
    EXPECT_EQ(w.GetState(), FixGameWnd::FINISHED);
    EXPECT_EQ(Status(), "很遗憾，本次修复失败，请稍后再试");
    EXPECT_FALSE(record.expired()) << "the running job keeps its record";
    // A new repair meanwhile has a record of its own.
    w.OnAction();
    // The first job is still held, so lock() yields a live record and the comparison is not
    // against null.
    EXPECT_NE(w.GetJob(), record.lock());
    window.reset();  // closing and deleting the window does not stop the jobs
    clearer->Release();
    // Waits for both jobs, the timed-out one and the retry, as each was blocked on the same
    // clearer.
    ASSERT_TRUE(jobs.WaitEnded(jobs.Started(), std::chrono::seconds(30)));
    EXPECT_TRUE(record.expired());
    Pass(10);  // no late completion reaches the deleted window
}

// The usage events name the tab's game, or "nogame" once the tab is gone.
TEST_F(FixGameWndTest, RepairEventNamesTheGame) {
    DataManager store("7");  // the catalogue in memory only
    AppGroup root;
    AppGroup group;
    group.items.push_back(AppItem{101, "", "", "星海传说", "http://g.site.test/101/"});
    root.subgroups.push_back(group);
    store.SetGroupTree(root);
    client.store = &store;
    FixGameWnd& w = Open();
    w.OnAction();
    EXPECT_EQ(statTool.counters.count("wnd_fix-101"), 1u);
    url = "http://elsewhere.site.test/";
    // No callbacks have run, so the window is still REPAIRING: this call stops that repair and the
    // next starts another, which records the event with the new address.
    w.OnAction();
    w.OnAction();
    EXPECT_EQ(statTool.counters.count("wnd_fix-nogame"), 1u);
    statTool.counters.clear();
    url = "http://g.site.test/101/";
    auto* gone = new ctrls::BrowserCtrl;
    window = std::make_unique<FixGameWnd>(&client, gone, [this] { return url; });
    // Deleting the page empties the window's guarded pointer. The address matches game 101 again,
    // so only the missing tab can lead to "nogame".
    delete gone;
    window->startClearing = [this](ctrls::BrowserCtrl* p) -> std::shared_ptr<CacheClearer> {
        EXPECT_EQ(p, nullptr) << "a closed tab is never touched";
        return clearer;
    };
    window->OnAction();
    EXPECT_EQ(statTool.counters.count("wnd_fix-nogame"), 1u);
    // The store is local to this test while the client lives on into TearDown.
    client.store = nullptr;
}

TEST_F(FixGameWndTest, Links) {
    FixGameWnd& w = Open();
    // The handler ignores the link's text, so any string will do.
    w.helpText.WhenLink("anything");
    EXPECT_EQ(client.feedback, 1);
    // The plain text leaves out the colour, size and link markup.
    EXPECT_EQ(w.helpText.Get().GetPlainText(), "如果修复没有解决您的问题，你还可以向我们提交问题");
}

// Without a running host the host's clearing answers false at once.
TEST(HostCacheClearer, NoHostAnswersFalse) {
    EXPECT_FALSE(HostCacheClearer::Ask(nullptr)->Clear());
    // This page was never opened, so it has no host window to ask.
    ctrls::BrowserCtrl page;
    EXPECT_FALSE(HostCacheClearer::Ask(&page)->Clear());
    auto answered = std::make_shared<HostCacheClearer>();
    answered->Answer(true);
    answered->Answer(false);
    EXPECT_TRUE(answered->Clear()) << "the first answer counts";
}

}  // namespace
}  // namespace lobby
