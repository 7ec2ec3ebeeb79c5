// The prompts' test mode on the display: the script runs inside the prompt's own loop, where the
// program is re-entered by a timer, a signal, a deferred delete or a quit.
#include <gtest/gtest.h>
#include <glib-unix.h>
#include <csignal>
#include <functional>
#include "ctrls/prompt/Prompt.h"
#include "ctrls/prompt/PromptScript.h"
#include "kit/core/TimeCallback.h"
#include "kit/host/Host.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/GLibPump.h"

using namespace kit;
using namespace ctrls;

namespace {

gboolean Count(gpointer data) {
    ++*static_cast<int*>(data);
    return G_SOURCE_CONTINUE;
}

struct ScriptOff {
    ~ScriptOff() { SetPromptScript({}); }
};

}  // namespace

TEST(PromptScript, TheScriptRunsInsideThePromptsLoopWhereTheProgramIsReentered) {
    SKIP_WITHOUT_DISPLAY();
    ScriptOff off;
    struct Case {
        const char* what;
        std::function<bool()> reenter;  // answers whether the re-entry ran inside the loop
        std::optional<int> answer;
        int result;
    };
    auto timer = [] {
        bool fired = false;
        SetTimeCallback(5, [&] { fired = true; }, &fired);
        bool ok = testsupport::RunLoopUntil([&] { return fired; });
        KillTimeCallback(&fired);
        return ok;
    };
    auto signal = [] {
        int seen = 0;
        guint source = g_unix_signal_add(SIGUSR1, &Count, &seen);
        std::raise(SIGUSR1);
        bool ok = testsupport::RunLoopUntil([&] { return seen == 1; });
        g_source_remove(source);
        return ok;
    };
    auto deferredDelete = [] {
        Ctrl::Ref gone(new TopWindow);
        gone->DeleteLater();
        return testsupport::RunLoopUntil([&] { return !gone; }, std::chrono::seconds(10),
                                         [] { Ctrl::ProcessDeferredDeletes(); });
    };
    auto quit = [] {
        for (Ctrl* top : Ctrl::GetTopCtrls())
            if (auto* w = dynamic_cast<TopWindow*>(top); w && w->InLoop()) w->Break();
        return true;
    };
    const Case cases[] = {
        {"a timer", timer, 1, 1},
        {"a signal", signal, 0, 0},
        {"a deferred delete", deferredDelete, -1, -1},
        {"a quit breaks the loop: no answer", quit, std::nullopt, IDEXIT},
        {"a quit breaks the loop: its answer stays", quit, 1, IDEXIT},
    };
    for (const Case& c : cases) {
        bool ran = false, reentered = false, shown = false;
        kit::String title, text;
        SetPromptScript([&](PromptShown& p) {
            ran = p.window.InLoop();
            shown = p.window.IsOpen() && p.window.IsShown();
            title = p.title;
            text = p.qtf;
            reentered = c.reenter();
            return c.answer;
        });
        int r = Prompt(nullptr, "标题", Image(), "question", "a", "b", "c");
        EXPECT_TRUE(ran) << c.what;
        EXPECT_TRUE(shown) << c.what;
        EXPECT_TRUE(reentered) << c.what;
        EXPECT_EQ(r, c.result) << c.what;
        EXPECT_EQ(title, "标题");
        EXPECT_EQ(text, "question");
    }
}
