/*
 * Tests the tray icon at three levels: with the headless backend, where only the recorded state is
 * checked; on a display without a tray; and docked in a tray host run as a child process. In the
 * last case the host's printed output tells the test when it is ready and when an icon docked, and
 * GDK's log is watched for complaints.
 */
#include "kit/tray/TrayIcon.h"
#include <fcntl.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>
#include <cstdlib>
#include <string>
#include "kit/core/TimeCallback.h"
#include "kit/ctrl/Ctrl.h"
#include "kit/host/Host.h"
#include "kit/image/ImageOps.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DisplayTest.h"

using namespace kit;

TEST(TrayIcon, BlinkSwapsTheImageAndStopRestoresIt) {
    host::SetBackend(host::Backend::HEADLESS);
    TrayIcon t;
    Image a = CreateImage(Size(16, 16), Color(255, 0, 0)), b = CreateImage(Size(16, 16), Color(0, 0, 255));
    t.Icon(a).Tip("tip");
    t.Show();
    EXPECT_FALSE(t.IsTrayAvailable()) << "no desktop: no tray";
    t.Blink(b, 100);
    EXPECT_TRUE(ExistsTimeCallback(&t));
    // Steps are taken by hand, so the result does not depend on when the timer fires.
    t.BlinkStep();
    EXPECT_EQ(t.GetShownImage().GetSerialId(), b.GetSerialId());
    t.BlinkStep();
    EXPECT_EQ(t.GetShownImage().GetSerialId(), a.GetSerialId());
    // The third step leaves the other image showing, which gives StopBlink something to restore.
    t.BlinkStep();
    t.StopBlink();
    EXPECT_FALSE(t.IsBlinking());
    EXPECT_FALSE(ExistsTimeCallback(&t));
    EXPECT_EQ(t.GetShownImage().GetSerialId(), a.GetSerialId());
    int clicks = 0, doubles = 0;
    t.WhenLeftDown = [&] { ++clicks; };
    t.WhenLeftDouble = [&] { ++doubles; };
    t.LeftDown();
    t.LeftDouble();
    EXPECT_EQ(clicks + doubles, 2);
}

TEST(TrayIcon, NotifySendsOnlyWhileShownWithTheCutTipAndClampedTimeout) {
    host::SetBackend(host::Backend::HEADLESS);
    TrayIcon t;
    String chinese;
    for (int i = 0; i < 80; ++i) chinese += "游";
    t.Icon(CreateImage(Size(16, 16), Color(255, 0, 0))).Tip(chinese);
    EXPECT_FALSE(t.Notify(TrayIcon::NOTIFY_MODIFY, 20));
    EXPECT_EQ(t.GetLastNotification().sent, 0) << "a hidden icon sends nothing";

    t.Show();
    // A reference to the icon's live record: the later checks of n see each new notification
    // without fetching it again.
    const TrayIcon::Notification& n = t.GetLastNotification();
    EXPECT_EQ(n.sent, 1);
    EXPECT_EQ(n.message, TrayIcon::NOTIFY_ADD);
    EXPECT_EQ(n.timeout, 30);
    EXPECT_EQ(n.tip.size(), 60u);
    EXPECT_EQ(n.tip, ToUtf16(chinese).substr(0, 60));

    // Only positive values are clamped: 5 rises to 10 and 99 drops to 30, while 0 and -1 are
    // stored as given.
    struct Case { int given, stored; } cases[] = {{5, 10}, {20, 20}, {99, 30}, {0, 0}, {-1, -1}};
    for (const Case& c : cases) {
        t.Notify(TrayIcon::NOTIFY_MODIFY, c.given);
        EXPECT_EQ(n.timeout, c.stored) << c.given;
    }
    t.Icon(CreateImage(Size(16, 16), Color(0, 0, 255)));
    EXPECT_EQ(n.message, TrayIcon::NOTIFY_MODIFY);
    EXPECT_EQ(n.timeout, 0);
    // Hide adds exactly one notification, the delete; the new tip set afterwards adds none because
    // the icon is already hidden.
    const int before = n.sent;
    t.Hide();
    EXPECT_EQ(n.message, TrayIcon::NOTIFY_DELETE);
    EXPECT_EQ(n.sent, before + 1);
    t.Tip("later");
    EXPECT_EQ(n.sent, before + 1);
}

TEST(TrayIcon, BareDisplayReportsNoTray) {
    SKIP_WITHOUT_DISPLAY();
    TrayIcon t;
    t.Icon(CreateImage(Size(16, 16), Color(0, 128, 0))).Tip(String(100, 'x'));
    t.Show();
    for (int i = 0; i < 50; ++i) host::Iterate(false);
    EXPECT_FALSE(t.IsTrayAvailable());
    EXPECT_TRUE(t.IsShown());
    // The result says that a status icon object took the state, not that a tray displays it, so it
    // is true even here.
    EXPECT_TRUE(t.Notify(TrayIcon::NOTIFY_MODIFY, 0)) << "the desktop took the state";
}

namespace {

// The tests' notification area (tests/tray_host), started with its output on a pipe.
struct TrayHost {
    pid_t pid = -1;
    int out = -1;
    std::string said;
    TrayHost() {
        const char* bin = std::getenv("LOBBY_BINARY_DIR");
        std::string program = std::string(bin ? bin : "build") + "/bin/tray_host";
        int fds[2];
        // On failure pid and out stay -1 and the destructor has nothing to clean up. The
        // close-on-exec flag keeps both pipe ends out of the started program, while the copy dup2
        // makes as its standard output does not inherit the flag.
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(fds[1], 1);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            // Reached only when execl fails; _exit ends the child without running the test
            // program's exit handlers.
            _exit(127);
        }
        // With the parent's write end closed, read returns 0 once the host ends, and PumpUntil can
        // stop early.
        close(fds[1]);
        out = fds[0];
    }
    ~TrayHost() {
        if (pid > 0) kill(pid, SIGTERM), testsupport::WaitChild(pid);
        if (out >= 0) close(out);
    }
    // Runs the kit's loop and reads what the tray printed until done() holds; false when the
    // tray ended or a minute went by first.
    template <class Done>
    bool PumpUntil(Done done) {
        char buf[256];
        // At up to 10 ms of polling a round, 6000 rounds come to about a minute.
        for (int rounds = 0; rounds < 6000 && !done(); ++rounds) {
            host::Iterate(false);
            pollfd p{out, POLLIN, 0};
            if (poll(&p, 1, 10) <= 0) continue;
            ssize_t n = read(out, buf, sizeof buf);
            if (n <= 0) return false;
            said.append(buf, size_t(n));
        }
        return done();
    }
    bool Said(const std::string& text) const { return said.find(text) != std::string::npos; }
};

int gdkCriticals = 0;
void CountCritical(const gchar*, GLogLevelFlags, const gchar* message, gpointer) {
    ++gdkCriticals;
    ADD_FAILURE() << message;
}

}  // namespace

// The icon docks in a tray that is already there, and again after being hidden and shown,
// without GDK complaining about the icon's window.
TEST(TrayIcon, DocksWithoutGdkComplaints) {
    SKIP_WITHOUT_DISPLAY();
    TrayHost tray;
    ASSERT_TRUE(tray.PumpUntil([&] { return tray.Said("tray ready\n"); }));
    guint handler = g_log_set_handler("Gdk", GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
                                      CountCritical, nullptr);
    {
        // The inner scope destroys the icon while the log handler is still installed, so
        // complaints during its removal count as well.
        TrayIcon t;
        t.Icon(CreateImage(Size(16, 16), Color(0, 128, 0))).Tip("tray");
        // The host's output piles up in said, so each round needs its own text; a repeated one
        // would match the first docking again.
        for (const char* docked : {"docked 0 ", "docked 1 "}) {
            t.Show();
            EXPECT_TRUE(tray.PumpUntil([&] { return t.IsTrayAvailable() && tray.Said(docked); })) << docked;
            // Further loop rounds let late window events arrive, and any complaint with them,
            // before the next change.
            for (int i = 0; i < 50; ++i) host::Iterate(false);
            t.Hide();
            for (int i = 0; i < 50; ++i) host::Iterate(false);
        }
    }
    g_log_remove_handler("Gdk", handler);
    EXPECT_EQ(gdkCriticals, 0);
}
