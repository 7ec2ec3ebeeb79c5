#pragma once
// A logged-in user's store for the reminder windows' tests: the user's games 101 (星海传说),
// 102 (三国风云) and 103 (梦幻西游), a settable wall clock and kit clock, and a client that
// records what the windows ask of it.
#include <memory>
#include <string>
#include <vector>

#include "kit/core/TimeCallback.h"
#include "kit/host/Host.h"
#include "kit/host/headless/HeadlessHost.h"
#include "lobby/reminders/ReminderHost.h"
#include "lobby/reminders/ReminderWindows.h"
#include "lobby/store/test/StoreFixture.h"

namespace lobby::test {

inline AppItem Game(int id, const char* name) {
    return AppItem{id, "http://img.site.test/" + std::to_string(id) + ".png", "", name,
                   "http://g.site.test/" + std::to_string(id) + "/"};
}

inline AppTimer Reminder(int appid, const kit::Time& due, std::string tip = "tip") {
    return AppTimer{appid, due, 0, std::move(tip), "game " + std::to_string(appid)};
}

// The client: it records each call and hands the reminder operations to the session's windows.
struct RecordingHost : ReminderHost {
    std::vector<std::string> calls;
    ReminderWindows* windows = nullptr;
    void OpenAppTimer(int appid) override {
        calls.push_back("timer " + std::to_string(appid));
        if (windows) windows->OpenAppTimer(appid);
    }
    void OpenAppsTimerWnd() override {
        calls.push_back("all");
        if (windows) windows->OpenAppsTimerWnd();
    }
    void OpenUrl(const std::string& url, int kind, int flag) override {
        calls.push_back("url " + url + " " + std::to_string(kind) + " " + std::to_string(flag));
    }
    void OnAppTimerMark(int appid, bool on) override {
        calls.push_back("mark " + std::to_string(appid) + (on ? " on" : " off"));
        if (windows) windows->OnAppTimerMark(appid, on);
    }
};

class ReminderTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        kit::host::SetBackend(kit::host::Backend::HEADLESS);
        kit::SetTimeCallbackClock([this] { return ms; });
        store = Store();
        store->Load();
        store->SetApps({Game(101, "星海传说"), Game(102, "三国风云"), Game(103, "梦幻西游")});
    }
    void TearDown() override {
        windows.reset();
        kit::Ctrl::ProcessDeferredDeletes();
        store.reset();
        kit::SetTimeCallbackClock(nullptr);
        StoreTest::TearDown();
    }
    ReminderWindows& Windows() {
        if (!windows) {
            windows = std::make_unique<ReminderWindows>(store.get(), &host);
            windows->SetClock([this] { return clock; });
            host.windows = windows.get();
        }
        return *windows;
    }
    // Lets kit time pass, running what comes due.
    void Pass(int milliseconds) {
        for (int step = 0; step < milliseconds; step += 10) {
            ms += 10;
            kit::ProcessTimeCallbacks();
        }
        kit::Ctrl::ProcessDeferredDeletes();
    }
    static kit::host::HeadlessWindow& HostOf(kit::Ctrl& top) { return *kit::host::FindHeadlessWindow(top.GetHWND()); }
    static void Click(kit::Ctrl& top, kit::Point p, std::uint32_t t) {
        HostOf(top).SendMouse({kit::HOST_DOWN, kit::HOST_LEFT, p, 0, kit::K_MOUSELEFT, t});
        HostOf(top).SendMouse({kit::HOST_UP, kit::HOST_LEFT, p, 0, 0, t + 10});
    }
    // Clicks the middle of a control of an open window.
    static void ClickOn(kit::Ctrl& top, kit::Ctrl& c) {
        static std::uint32_t t = 100000;
        t += 1000;
        kit::Rect r = c.GetScreenRect();
        kit::Rect w = top.GetScreenRect();
        Click(top, r.CenterPoint() - w.TopLeft(), t);
    }
    static void Type(kit::Ctrl& top, const std::string& text) {
        for (char16_t c : kit::ToUtf16(text)) HostOf(top).SendKey(c);
    }

    RecordingHost host;
    std::unique_ptr<DataManager> store;
    std::unique_ptr<ReminderWindows> windows;
    kit::dword ms = 1000;
};

}  // namespace lobby::test
