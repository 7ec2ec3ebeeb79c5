// The reminder windows on their own: a small window of three demo games with a button each for
// the set-reminder window, one for the view-reminders window, a store in a private folder and the
// reminder manager on the real clock. Set a reminder one minute ahead and its prompt appears a
// minute later.
#include <string>

#include "kit/core/App.h"
#include "kit/ctrl/TopWindow.h"
#include "kit/ctrls/Button.h"
#include "kit/ctrls/StaticText.h"
#include "tests/reminders_windows/ExampleSession.h"
#include "tests/support/TempDir.h"

int main(int argc, char** argv) {
    kit::SetCommandLine(argc, argv);
    testsupport::TempDir folder("lobby-reminders");
    {
        lobby::example::ExampleSession session(folder.path.string());
        kit::TopWindow win;
        win.Title("提醒演示").SetRect(0, 0, 320, 190);
        kit::Button games[3], all;
        kit::StaticText fired;
        for (int i = 0; i < 3; ++i) {
            const lobby::AppItem& game = session.store->apps[size_t(i)];
            win.Add(games[i].LeftPos(10, 140).TopPos(10 + 34 * i, 26));
            games[i].SetLabel(kit::String(game.name + " 定时"));
            games[i].WhenAction = [&session, id = game.id] { session.OpenAppTimer(id); };
        }
        win.Add(all.LeftPos(160, 150).TopPos(10, 26));
        all.SetLabel("查看所有定时");
        all.WhenAction = [&session] { session.OpenAppsTimerWnd(); };
        win.Add(fired.HSizePos(10, 10).TopPos(120, 60));
        auto prompt = session.showFired;
        session.showFired = [&fired, prompt](const lobby::AppTimer& timer) {
            fired.SetText(kit::String(lobby::example::ExampleSession::FiredMessage(timer)));
            prompt(timer);
        };
        win.CenterScreen();
        win.Open();
        session.OpenAppTimer(101);
        kit::Ctrl::EventLoop(&win);
    }
    return 0;
}
