#include "lobby/reminders/AppTimerManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "kit/core/TimeCallback.h"
#include "lobby/store/DataManager.h"
#include "lobby/store/test/StoreFixture.h"
#include "tests/support/ChildProcess.h"

namespace lobby {
namespace {

using kit::Time;

AppItem Game(int id) { return AppItem{id, "", "", "game " + std::to_string(id), ""}; }

AppTimer Reminder(int appid, const Time& due, std::string tip = "tip") {
    return AppTimer{appid, due, 0, std::move(tip), "game " + std::to_string(appid)};
}

struct Fired : sigslot::has_slots<> {
    std::vector<AppTimer> timers;
    void On(const AppTimer& t) { timers.push_back(t); }
};

// One lobby: a loaded store whose own games are 1, 2 and 3, and a manager on a settable clock.
class Lobby {
public:
    Lobby(std::unique_ptr<DataManager> s, Time& clock) : store(std::move(s)), clock(clock) {
        store->Load();
        store->SetApps({Game(1), Game(2), Game(3)});
    }
    void Start() {
        manager = std::make_unique<AppTimerManager>(store.get());
        manager->SetClock([this] { return clock; });
        manager->SignalFired.connect(&fired, &Fired::On);
    }
    // Ticks at `at` and answers the tip fired, or "" when none fired.
    std::string TickAt(const Time& at) {
        clock = at;
        size_t before = fired.timers.size();
        manager->Tick();
        return fired.timers.size() > before ? fired.timers.back().tip : "";
    }
    size_t Waiting(int appid) {
        auto* list = store->FindAppTimers(appid);
        return list ? list->size() : 0;
    }

    std::unique_ptr<DataManager> store;
    std::unique_ptr<AppTimerManager> manager;
    Fired fired;
    Time& clock;
};

class ReminderEngine : public test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        lobby = std::make_unique<Lobby>(Store(), clock);
    }
    std::unique_ptr<Lobby> lobby;
};

// When a single reminder fires, tick by tick: never in its due second, at the first tick a
// second or more after it, across midnight, the year's end and a leap day.
TEST_F(ReminderEngine, FiresFromTheSecondAfterItsDueSecond) {
    struct Case {
        const char* what;
        Time due;
        std::vector<Time> ticks;
        int firesAt;  // index into ticks, -1 for never
    } cases[] = {
        {"due second itself", Time(2021, 6, 1, 12, 0, 0),
         {Time(2021, 6, 1, 11, 59, 59), Time(2021, 6, 1, 12, 0, 0), Time(2021, 6, 1, 12, 0, 1)}, 2},
        {"late tick", Time(2021, 6, 1, 12, 0, 0), {Time(2021, 6, 1, 12, 0, 0), Time(2021, 6, 1, 12, 0, 45)}, 1},
        {"edge of midnight", Time(2021, 6, 1, 23, 59, 59), {Time(2021, 6, 1, 23, 59, 59), Time(2021, 6, 2, 0, 0, 0)}, 1},
        {"year's end", Time(2021, 12, 31, 23, 59, 59), {Time(2021, 12, 31, 23, 59, 59), Time(2022, 1, 1, 0, 0, 0)}, 1},
        {"leap day", Time(2024, 2, 29, 0, 0, 0), {Time(2024, 2, 28, 23, 59, 59), Time(2024, 2, 29, 0, 0, 0),
                                                   Time(2024, 2, 29, 0, 0, 1)}, 2},
        {"a week away", Time(2021, 6, 8, 12, 0, 0), {Time(2021, 6, 1, 12, 0, 0), Time(2021, 6, 8, 11, 59, 1)}, -1},
    };
    for (const Case& c : cases) {
        Lobby one(Store(std::string("c") + std::to_string(&c - cases)), clock);
        clock = c.ticks.front() - 1;
        one.store->AddAppTimer(Reminder(2, c.due, c.what));
        one.Start();
        for (size_t i = 0; i < c.ticks.size(); ++i)
            EXPECT_EQ(one.TickAt(c.ticks[i]), int(i) == c.firesAt ? c.what : "") << c.what << " tick " << i;
        EXPECT_EQ(one.Waiting(2), c.firesAt < 0 ? 1u : 0u) << c.what;
    }
}

TEST(ReminderDueTime, AddsWallClockSeconds) {
    struct Case {
        Time now;
        int hours, minutes;
        Time due;
    } cases[] = {
        {Time(2021, 6, 1, 12, 0, 17), 0, 1, Time(2021, 6, 1, 12, 1, 17)},          // one minute, to the second
        {Time(2021, 6, 1, 23, 30, 0), 0, 30, Time(2021, 6, 2, 0, 0, 0)},           // midnight
        {Time(2023, 2, 28, 23, 59, 0), 0, 1, Time(2023, 3, 1, 0, 0, 0)},           // no leap day
        {Time(2024, 2, 28, 23, 59, 0), 0, 1, Time(2024, 2, 29, 0, 0, 0)},          // leap day
        {Time(2024, 2, 29, 12, 0, 0), 24, 0, Time(2024, 3, 1, 12, 0, 0)},          // a day later
        {Time(2024, 2, 25, 8, 0, 0), 168, 0, Time(2024, 3, 3, 8, 0, 0)},           // a week later
        {Time(2023, 12, 31, 23, 59, 30), 0, 1, Time(2024, 1, 1, 0, 0, 30)},        // year's end
        {Time(2021, 1, 1, 0, 0, 0), 1000, 59, Time(2021, 2, 11, 16, 59, 0)},       // the longest
    };
    for (const Case& c : cases) EXPECT_EQ(ReminderDueTime(c.now, c.hours, c.minutes), c.due) << kit::AsString(c.due);
}

// Reminders due in the same second fire one per tick, in the order of the user's games, then
// in the order each game's reminders were added; overdue ones earliest first.
TEST_F(ReminderEngine, OnePerTickInGameOrder) {
    Time due(2021, 6, 1, 12, 0, 0);
    clock = due - 600;
    lobby->store->AddAppTimer(Reminder(3, due, "3a"));
    lobby->store->AddAppTimer(Reminder(1, due, "1a"));
    lobby->store->AddAppTimer(Reminder(2, due, "2a"));
    lobby->store->AddAppTimer(Reminder(1, due, "1b"));
    lobby->store->AddAppTimer(Reminder(2, due - 30, "2-early"));
    lobby->Start();
    std::vector<std::string> order;
    for (int s = 1; s <= 6; ++s) order.push_back(lobby->TickAt(due + s));
    EXPECT_EQ(order, (std::vector<std::string>{"2-early", "1a", "1b", "2a", "3a", ""}));
}

// Clock changes (setting the clock, a time-zone change): a jump forward fires what it passed,
// still one per tick; a jump back fires nothing early and the reminders keep their times.
TEST_F(ReminderEngine, ClockJumps) {
    Time start(2021, 6, 1, 12, 0, 0);
    clock = start;
    for (int i = 0; i < 5; ++i) lobby->store->AddAppTimer(Reminder(1, start + 3600 * (i + 1), std::to_string(i)));
    lobby->Start();
    EXPECT_EQ(lobby->TickAt(start), "");

    // Back two minutes, then eight hours (a zone change westwards): nothing fires.
    EXPECT_EQ(lobby->TickAt(start - 120), "");
    EXPECT_EQ(lobby->TickAt(start - 8 * 3600), "");
    EXPECT_EQ(lobby->TickAt(start - 8 * 3600 + 1), "");
    ASSERT_NE(lobby->manager->Next(), nullptr);
    EXPECT_EQ(lobby->manager->Next()->tip, "0");

    // Forward ten minutes past the first: it fires on the next tick.
    EXPECT_EQ(lobby->TickAt(start + 3600 + 600), "0");
    // Eight hours forward past the other four: they follow one per tick, in time order.
    Time later = start + 8 * 3600;
    std::vector<std::string> order;
    for (int s = 0; s < 5; ++s) order.push_back(lobby->TickAt(later + s));
    EXPECT_EQ(order, (std::vector<std::string>{"1", "2", "3", "4", ""}));
}

// The earliest reminder follows the store's additions and removals.
TEST_F(ReminderEngine, NextFollowsTheStore) {
    Time due(2021, 6, 1, 12, 0, 0);
    clock = due - 600;
    DataManager& store = *lobby->store;
    store.AddAppTimer(Reminder(2, due, "2 at due"));
    store.AddAppTimer(Reminder(3, due + 60, "3 later"));
    lobby->Start();
    auto next = [&] { return lobby->manager->Next() ? lobby->manager->Next()->tip : std::string("none"); };

    store.AddAppTimer(Reminder(1, due, "1 same time"));
    EXPECT_EQ(next(), "2 at due");  // an equal time does not displace it
    store.AddAppTimer(Reminder(3, due - 60, "3 earlier"));
    EXPECT_EQ(next(), "3 earlier");
    store.RemoveAppTimer(Reminder(3, due - 60));
    EXPECT_EQ(next(), "1 same time");  // scanned again: game 1 comes first
    // Removing another game's reminder of the same time drops it too; the scan finds it again.
    store.RemoveAppTimer(Reminder(2, due));
    EXPECT_EQ(next(), "1 same time");
    store.RemoveAppTimer(Reminder(1, due));
    EXPECT_EQ(next(), "3 later");
    store.RemoveAppTimer(Reminder(3, due + 60));
    EXPECT_EQ(next(), "none");
}

// Only the user's own games' reminders fire; others stay in the store, whether they were
// there at the start or added later.
TEST_F(ReminderEngine, OtherGamesNeverFire) {
    Time due(2021, 6, 1, 12, 0, 0);
    clock = due - 10;
    lobby->store->AddAppTimer(Reminder(77, due - 5, "stored"));
    lobby->Start();
    lobby->store->AddAppTimer(Reminder(78, due - 5, "added"));
    lobby->store->AddAppTimer(Reminder(1, due, "mine"));
    std::vector<std::string> fired;
    for (int s = 1; s <= 3; ++s) fired.push_back(lobby->TickAt(due + s));
    EXPECT_EQ(fired, (std::vector<std::string>{"mine", "", ""}));
    EXPECT_EQ(lobby->Waiting(77), 1u);
    EXPECT_EQ(lobby->Waiting(78), 1u);
}

// Reminders that came due while the lobby was closed are past due at load: they become the
// store's expired marks and never fire. Those that come due between the load and the manager
// fire at its first tick.
TEST_F(ReminderEngine, DueWhileClosed) {
    Time due(2021, 6, 1, 12, 0, 0);
    clock = due - 3600;
    lobby->store->AddAppTimer(Reminder(1, due, "while closed"));
    lobby->store->AddAppTimer(Reminder(2, due + 7200, "before the list came"));
    lobby->store->SaveAppTimers();

    clock = due + 7000;
    Lobby again(Store(), clock);
    EXPECT_EQ(again.store->timerMarks.size(), 1u);
    clock = due + 7300;
    again.Start();
    EXPECT_EQ(again.TickAt(due + 7300), "before the list came");
    EXPECT_EQ(again.TickAt(due + 7301), "");
    EXPECT_EQ(again.fired.timers.size(), 1u);
}

// A fired reminder leaves the store as it fires and never fires again in this
// process, not even when the clock goes back over its due time; equal copies each fire once.
TEST_F(ReminderEngine, AFiredReminderFiresOnce) {
    Time due(2021, 6, 1, 12, 0, 0);
    clock = due - 3600;
    lobby->store->AddAppTimer(Reminder(1, due, "once"));
    lobby->store->AddAppTimer(Reminder(2, due + 1, "twin"));
    lobby->store->AddAppTimer(Reminder(2, due + 1, "twin"));
    lobby->Start();
    size_t waitingWhenFired = 99;
    std::vector<std::string> tips;
    for (int s = 1; s <= 4; ++s) {
        tips.push_back(lobby->TickAt(due + s));
        if (s == 1) waitingWhenFired = lobby->Waiting(1);
    }
    for (int s = 1; s <= 3; ++s) tips.push_back(lobby->TickAt(due - 300 + s));  // the clock goes back
    for (int s = 5; s <= 7; ++s) tips.push_back(lobby->TickAt(due + s));
    EXPECT_EQ(tips, (std::vector<std::string>{"once", "twin", "twin", "", "", "", "", "", "", ""}));
    EXPECT_EQ(waitingWhenFired, 0u);
    EXPECT_EQ(lobby->Waiting(2), 0u);
}

// The zone changes while the lobby runs: the next tick reads the wall clock in the new zone.
// A reminder due two hours ahead on a UTC clock is overdue once the zone is three hours east.
TEST_F(ReminderEngine, AZoneChangedWhileRunningAppliesAtTheNextTick) {
    int status = testsupport::RunInChild([&] {
        setenv("TZ", "UTC0", 1);
        kit::ReadTimeZone();
        Time unused;
        Lobby child(Store(), unused);
        child.store->AddAppTimer(Reminder(1, kit::GetSysTime() + 7200, "east"));
        child.Start();
        child.manager->SetClock([] { return kit::GetSysTime(); });
        child.manager->Tick();
        if (!child.fired.timers.empty()) return 2;
        setenv("TZ", "EAST-3", 1);
        child.manager->Tick();
        return child.fired.timers.size() == 1 ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the old zone stayed; 2: fired before the change";
}

TEST_F(ReminderEngine, WithoutStoreNothingFires) {
    AppTimerManager manager(nullptr);
    manager.SetClock([] { return Time(2021, 6, 1); });
    manager.Tick();
    EXPECT_EQ(manager.Next(), nullptr);
}

// The manager checks the clock once a second through the kit's time callbacks, until it is gone.
TEST_F(ReminderEngine, TicksEverySecondWhileItLives) {
    kit::dword ms = 1000;
    kit::SetTimeCallbackClock([&] { return ms; });
    Time due(2021, 6, 1, 12, 0, 0);
    clock = due;
    lobby->store->AddAppTimer(Reminder(1, due + 2, "a"));
    lobby->store->AddAppTimer(Reminder(1, due + 2, "b"));
    lobby->Start();
    std::vector<size_t> counts;
    for (int s = 1; s <= 4; ++s) {
        ms += 1000;
        clock = due + s;
        kit::ProcessTimeCallbacks();
        counts.push_back(lobby->fired.timers.size());
    }
    EXPECT_EQ(counts, (std::vector<size_t>{0, 0, 1, 2}));
    lobby->manager.reset();
    EXPECT_EQ(kit::GetTimeCallbackCount(), 0);
    kit::SetTimeCallbackClock(nullptr);
}

}  // namespace
}  // namespace lobby
