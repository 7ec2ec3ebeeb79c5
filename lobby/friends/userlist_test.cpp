#include "lobby/friends/userlist.h"

#include <gtest/gtest.h>

#include "kit/core/TimeCallback.h"
#include "kit/host/Host.h"
#include "lobby/stat/LobbyStatToolWithTime.h"
#include "lobby/store/test/StoreFixture.h"

namespace lobby {
namespace {

struct Client : AddFriendClient {
    std::string MakeTransferUrl(const std::string& url) override { return "T(" + url + ")"; }
    const SiteMap& Sites() const override { return sites; }
    SiteMap sites;
};

class Batch : public test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        kit::host::SetBackend(kit::host::Backend::HEADLESS);
        store = Store();
        ASSERT_TRUE(store->Load());
        saved = FriendRequestSender::Instance();
        FriendRequestSender::Instance() = {
            [this](Friendlistdownload& r) { requested.push_back(&r); },
            [this](Friendlistdownload&, const kit::String& a) { applied.push_back(std::string(a)); },
            [this](SecurityCode& c) { checked.push_back(c.code); },
        };
        statTool.counters.clear();
    }
    void TearDown() override {
        window.reset();
        FriendRequestSender::Instance() = saved;
        store.reset();
        StoreTest::TearDown();
    }
    userlist& Open(const char* name = "星海传说") {
        window = std::make_unique<userlist>(&client, store.get(), "id=10001; t=abc", "http://g.site.test/101/", name);
        window->WhenMessage = [this](kit::String text) { messages.push_back(std::string(text)); };
        window->WhenBatchSent = [this] { ++batches; };
        window->warnNoneSelected = [this] { messages.push_back("warn"); };
        window->Open();
        return *window;
    }
    // The players request answers with players 11, 12, ... (count of them), without head
    // pictures (the tiles' downloads are usersel's tests).
    void Answer(int count, int first = 11) {
        Friendlistdownload* r = window->GetPlayersRequest();
        ASSERT_TRUE(r);
        for (int i = 0; i < count; ++i) {
            std::string id = std::to_string(first + i);
            r->players.push_back({id, "p" + id, ""});
        }
        r->SignalPlayersReady();
    }
    std::vector<std::string> TileIds() const {
        std::vector<std::string> ids;
        for (const auto& t : window->tiles) ids.push_back(std::string(t->playerId));
        return ids;
    }
    kit::Size Size() const { return window->GetRect().GetSize(); }
    void SetCount(int n) {
        int now = store->GetTodayFriendRequestCount();
        store->AddFriendRequestCount(n - now);
    }

    Client client;
    std::unique_ptr<DataManager> store;
    std::unique_ptr<userlist> window;
    FriendRequestSender saved;
    std::vector<Friendlistdownload*> requested;
    std::vector<std::string> applied, checked, messages;
    int batches = 0;
};

TEST_F(Batch, WindowWhileDownloading) {
    userlist& w = Open();
    EXPECT_EQ(w.GetCaption(), "批量加好友");
    EXPECT_TRUE(w.IsTopMost() && w.IsToolWindow());
    EXPECT_EQ(w.GetStdSize(), kit::Size(402, 302));
    EXPECT_EQ(w.titleLabel.GetText(), "他们也在玩【星海传说】");
    EXPECT_EQ(w.GetUid(), "10001");
    EXPECT_EQ(w.codePanel.uid, "10001");
    EXPECT_TRUE(w.waitPanel.IsShown());
    EXPECT_TRUE(w.waitPanel.animation.IsPlaying());
    EXPECT_FALSE(w.failPanel.IsShown() || w.codePanel.IsShown());
    EXPECT_FALSE(w.addButton.IsEnabled() || w.changeLink.IsEnabled());
    EXPECT_EQ(requested.size(), 1u);
    EXPECT_EQ(requested[0]->gameUrl, "http://g.site.test/101/");
    EXPECT_EQ(requested[0]->cookieText, "id=10001; t=abc");
}

// Ten tiles in two rows, then the rest; the used-up list is downloaded afresh; players asked
// within a day are passed over but still move the cursor.
TEST_F(Batch, Batches) {
    store->MarkFriendRequested("13");
    userlist& w = Open();
    Answer(13);
    EXPECT_FALSE(w.waitPanel.IsShown());
    EXPECT_FALSE(w.waitPanel.animation.IsPlaying()) << "a hidden spinner runs no timer";
    EXPECT_EQ(TileIds(), (std::vector<std::string>{"11", "12", "14", "15", "16", "17", "18", "19", "20", "21"}));
    EXPECT_EQ(w.cursor, 11);
    EXPECT_EQ(Size(), kit::Size(402, 302));
    int xs[] = {23, 96, 169, 242, 315};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(w.tiles[i]->GetRect(), kit::RectC(xs[i % 5], i < 5 ? 57 : 128, 50, 50)) << i;
        EXPECT_EQ(w.nameLabels[i]->GetRect(), kit::RectC(xs[i % 5], i < 5 ? 110 : 181, 50, 15)) << i;
    }
    EXPECT_EQ(w.tiles[0]->GetLink(), "http://T(http://www.site.test/profile.do?id=11)");
    EXPECT_TRUE(w.tiles[0]->IsSelected());
    EXPECT_TRUE(w.addButton.IsEnabled() && w.changeLink.IsEnabled());

    w.changeLink.WhenClick();
    EXPECT_EQ(TileIds(), (std::vector<std::string>{"22", "23"}));
    EXPECT_EQ(Size(), kit::Size(402, 220));
    EXPECT_EQ(w.cursor, 0);
    EXPECT_TRUE(w.GetPlayersRequest()->players.empty()) << "the list is used up";
    EXPECT_EQ(requested.size(), 1u);

    w.changeLink.WhenClick();
    EXPECT_EQ(requested.size(), 2u) << "a fresh list";
    EXPECT_TRUE(TileIds().empty());
    EXPECT_TRUE(w.waitPanel.IsShown());
    EXPECT_FALSE(w.addButton.IsEnabled());
}

TEST_F(Batch, NobodyToOfferAndTheDailyLimit) {
    struct Case {
        int players;
        int asked;  // of them asked within the day
        int count;  // today's requests
        const char* message;
    } cases[] = {
        {0, 0, 0, "暂无符合要求用户，请稍后再试"},
        {3, 3, 0, "暂无符合要求用户，请稍后再试"},
        {3, 0, 100, "每日最多发送100条好友请求，请明天再试"},
    };
    for (const Case& c : cases) {
        messages.clear();
        SetCount(c.count);
        for (int i = 0; i < c.asked; ++i) store->MarkFriendRequested(std::to_string(11 + i));
        userlist& w = Open();
        Answer(c.players);
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_FALSE(w.IsShown());
        EXPECT_TRUE(w.tiles.empty());
    }
}

TEST_F(Batch, FailedDownloadAndRetry) {
    userlist& w = Open();
    w.GetPlayersRequest()->SignalFailed();
    EXPECT_TRUE(w.failPanel.IsShown());
    EXPECT_FALSE(w.waitPanel.IsShown());
    EXPECT_EQ(Size(), kit::Size(402, 220));
    EXPECT_FALSE(w.addButton.IsEnabled());
    w.failPanel.retryLink.WhenClick();
    EXPECT_EQ(requested.size(), 2u);
    EXPECT_EQ(requested[1], w.GetPlayersRequest());
    EXPECT_TRUE(w.waitPanel.IsShown());
    EXPECT_FALSE(w.failPanel.IsShown());
    Answer(2);
    EXPECT_EQ(TileIds().size(), 2u);
}

// The daily limit cuts the batch; the ids are joined as the service reads them.
TEST_F(Batch, Sending) {
    struct Case {
        int count;
        std::vector<int> deselect;
        std::string accepters;
        int after;
    } cases[] = {
        {95, {}, "11&accepter=12&accepter=13&accepter=14&accepter=15", 100},
        {0, {1, 3, 4, 5, 6, 7, 8, 9}, "11&accepter=13", 2},
    };
    for (const Case& c : cases) {
        applied.clear();
        batches = 0;
        statTool.counters.clear();
        store = Store("u" + std::to_string(c.count));
        ASSERT_TRUE(store->Load());
        SetCount(c.count);
        userlist& w = Open();
        Answer(10);
        for (int i : c.deselect) w.tiles[i]->check.Set(0);
        w.addButton.WhenAction();
        EXPECT_EQ(applied, std::vector<std::string>{c.accepters});
        EXPECT_EQ(batches, 1);
        EXPECT_EQ(store->GetTodayFriendRequestCount(), c.after);
        EXPECT_TRUE(store->WasFriendRequestedRecently("11"));
        EXPECT_EQ(store->WasFriendRequestedRecently("20"), c.count == 95 ? false : false);
        EXPECT_FALSE(w.IsShown());
        EXPECT_EQ(statTool.counters["push_add_frient"], "1");
        EXPECT_EQ(statTool.counters["send_add_friend_request"], std::to_string(c.after - c.count));
    }
    // Nothing selected: the prompt, nothing sent, the window stays.
    applied.clear();
    userlist& w = Open();
    Answer(2);
    for (auto& t : w.tiles) t->check.Set(0);
    w.addButton.WhenAction();
    EXPECT_EQ(messages, std::vector<std::string>{"warn"});
    EXPECT_TRUE(applied.empty());
    EXPECT_TRUE(w.IsShown());
    // The service's answers.
    w.GetPlayersRequest()->WhenApplyTrue();
    w.GetPlayersRequest()->WhenApplyFalse();
    EXPECT_EQ(messages, (std::vector<std::string>{"warn", "好友申请已成功发送。", "好友申请发送失败。"}));
}

TEST_F(Batch, VerificationCode) {
    SetCount(41);
    userlist& w = Open();
    Answer(3);
    EXPECT_TRUE(w.codePanel.IsShown());
    EXPECT_FALSE(w.addButton.IsEnabled());
    std::string first = std::string(w.codePanel.captcha.GetUrl());
    EXPECT_EQ(first.rfind("http://captcha.site.test/getcode.do?t=GAME_ASSIST&rnd=", 0), 0u) << first;
    EXPECT_NE(first.find("&uid=10001"), std::string::npos);
    w.codePanel.refreshLink.WhenClick();
    EXPECT_NE(std::string(w.codePanel.captcha.GetUrl()), first) << "a new picture each time";

    w.codePanel.codeEdit.SetText("abcd");
    w.codePanel.codeEdit.WhenAction();
    EXPECT_TRUE(checked.empty()) << "four ASCII characters never make a code";
    w.codePanel.codeEdit.SetText("验证码对");
    w.codePanel.codeEdit.WhenAction();
    EXPECT_EQ(checked, std::vector<std::string>{"验证码对"});
    w.GetCodeCheck()->WhenWrongCode();
    EXPECT_FALSE(w.addButton.IsEnabled());
    EXPECT_FALSE(w.changeLink.IsEnabled()) << "a rejected code also stops the next batch";
    w.codePanel.codeEdit.WhenAction();
    w.GetCodeCheck()->WhenSuccess();
    EXPECT_TRUE(w.addButton.IsEnabled());
    w.codePanel.codeEdit.WhenAction();
    w.GetCodeCheck()->SignalFailed();
    EXPECT_FALSE(w.addButton.IsEnabled());

    SetCount(40);
    Open();
    Answer(3);
    EXPECT_FALSE(window->codePanel.IsShown());
    EXPECT_TRUE(window->addButton.IsEnabled());
}

TEST_F(Batch, Texts) {
    struct Case {
        const char *name, *title;
    } names[] = {
        {"一二三四五六七八", "他们也在玩【一二三四五六七八】"},
        {"一二三四五六七八九", "他们也在玩【一二三四五六七八...】"},
    };
    for (const Case& c : names) EXPECT_EQ(Open(c.name).titleLabel.GetText(), c.title);
    struct Nick {
        const char *nick, *shown;
    } nicks[] = {{"星辰月", "星辰月"}, {"Wanderer12", "Wand"}, {"Wanderer", "Wanderer"}, {"A&B [*x*]", "A&B "}};
    Friendlistdownload* r = window->GetPlayersRequest();
    int id = 11;
    for (const Nick& n : nicks) r->players.push_back({std::to_string(id++), n.nick, ""});
    r->SignalPlayersReady();
    for (size_t i = 0; i < std::size(nicks); ++i) {
        EXPECT_EQ(window->nameLabels[i]->GetText(), nicks[i].shown);
        EXPECT_EQ(window->nameLabels[i]->GetTip(), nicks[i].nick);
    }
    EXPECT_EQ(tipwnd::IntervalText(300000, 59999), "您发送的过于频繁，每次发送请求需间隔5分钟，\n\n请0分钟之后再试。");
    tipwnd interval(300000, 290000);
    EXPECT_EQ(interval.text.GetText(), "您发送的过于频繁，每次发送请求需间隔5分钟，\n\n请4分钟之后再试。");
    EXPECT_EQ(interval.GetCaption(), "提示");
    int closed = 0;
    tipwnd message("好友申请已成功发送。");
    message.WhenClosed = [&] { ++closed; };
    message.Open();
    message.okButton.WhenAction();
    EXPECT_FALSE(message.IsOpen());
    EXPECT_EQ(closed, 1);
}

TEST_F(Batch, CloseAndReload) {
    userlist& w = Open();
    Answer(4);
    int closed = 0;
    w.WhenClosed = [&] { ++closed; };
    w.WhenClose();
    EXPECT_TRUE(w.tiles.empty());
    EXPECT_FALSE(w.IsOpen());
    EXPECT_EQ(closed, 1);
    w.Open();
    Answer(4, 50);
    w.Reload(store.get(), &client, "id=7; t=x", "http://g.site.test/102/", "三国风云");
    EXPECT_TRUE(w.tiles.empty());
    EXPECT_EQ(w.cursor, 0);
    EXPECT_EQ(w.GetUid(), "7");
    EXPECT_EQ(w.titleLabel.GetText(), "他们也在玩【三国风云】");
    ASSERT_EQ(requested.size(), 2u);
    EXPECT_EQ(requested.back()->gameUrl, "http://g.site.test/102/");
}

}  // namespace
}  // namespace lobby
