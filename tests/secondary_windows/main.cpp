// Every secondary window at once on the built-in skin: the reminder pop-up, the repair window of
// a game page, the settings window, the batch add-friend window and an advertisement pop-up.
//   secondary_windows_example [--proxy http://127.0.0.1:PORT] [--ready]
// With a running sitesim's proxy the game page, the players and the advertisements come from it;
// without one those windows show their failures. --ready prints "ready" once every window shows.
// The program ends when the game page window is closed.
#include <stdio.h>

#include <string>

#include "base/http/HttpReq.h"
#include "kit/core/App.h"
#include "kit/core/TimeCallback.h"
#include "tests/secondary_windows/WindowsSession.h"
#include "tests/support/TempDir.h"

namespace {

std::string Arg(int argc, char** argv, const std::string& name) {
    for (int i = 1; i + 1 < argc; ++i)
        if (argv[i] == name) return argv[i + 1];
    return {};
}

bool Flag(int argc, char** argv, const std::string& name) {
    for (int i = 1; i < argc; ++i)
        if (argv[i] == name) return true;
    return false;
}

// A session of the site's game service for user 10001.
std::string SiteSession() {
    qvbase::HttpReq req;
    req.SetUrl("http://gadget.site.test/__gameservice/session?uid=10001");
    req.Send();
    return req.GetStatusCode() == 200 && req.ReadBody() ? req.GetResponseBody() : "id=10001; t=none";
}

}  // namespace

int main(int argc, char** argv) {
    kit::SetCommandLine(argc, argv);
    testsupport::TempDir folder("lobby-secondary");
    std::string proxy = Arg(argc, argv, "--proxy");
    bool ready = Flag(argc, argv, "--ready");
    {
        lobby::example::WindowsSession s(folder.path.string(), proxy);
        lobby::example::GamePage game("http://www.site.test/tlb/page?title=game");
        game.Open();
        s.ShowReminders();
        s.OpenRepair(&game.page, "http://g.site.test/101/");
        s.OpenSettings();
        std::string cookies = proxy.empty() ? "id=10001; t=none" : SiteSession();
        s.OpenAddFriend(cookies);
        if (!proxy.empty()) s.StartAds();
        kit::TimeCallback watch;
        watch.Set(-200, [&] {
            auto* ad = s.ads.GetUi()->GetWindow();
            bool shown = s.reminders.Get() && s.repair->IsOpen() && s.settings && s.addFriend->IsOpen() &&
                         (proxy.empty() || !s.addFriend->tiles.empty()) && (proxy.empty() || (ad && ad->IsShown()));
            if (!shown) return;
            watch.Kill();
            if (ready) {
                printf("ready\n");
                fflush(stdout);
            }
        });
        kit::Ctrl::EventLoop(&game);
    }
    return 0;
}
