#include "webview/WebPage.h"
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include "tests/support/DisplayTest.h"
#include "tests/support/GLibPump.h"
#include "tests/support/ScopedEnv.h"

namespace webview {
namespace {

TEST(WebPage, OnlyHeaderValuesBecomeTheUserAgent) {
    struct Case {
        std::string text;
        bool ok;
    } cases[] = {
        {"LobbyTest/1.0", true}, {"", true}, {"Mozilla/5.0 (X11; Linux)\tx", true}, {"a\r\nX-Evil: 1", false},
        {std::string("a\0b", 3), false}, {"a\x7f", false}, {" leading", false}, {"trailing\t", false},
        {"\xe6\xb8\xb8\xe6\x88\x8f", true},
    };
    for (const Case& c : cases) EXPECT_EQ(IsHeaderValue(c.text), c.ok) << c.text;
}


// A page whose script keeps taking memory (up to 700 MB, so that a page without a bound stops
// too) is ended at the bound of 200 MB, and the page reports its end.
TEST(WebPage, APageThatKeepsTakingMemoryIsEndedAtItsBound) {
    SKIP_WITHOUT_X_DISPLAY();
    testsupport::ScopedEnv compositing("WEBKIT_DISABLE_COMPOSITING_MODE", "1");
    testsupport::ScopedEnv dmabuf("WEBKIT_DISABLE_DMABUF_RENDERER", "1");
    gdk_set_allowed_backends("x11");
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
    WebPageOptions options;
    options.memoryLimitMb = 200;
    bool ended = false, loaded = false;
    WebPage::Events events;
    events.crashed = [&] { ended = true; };
    events.documentComplete = [&](const std::string&) { loaded = true; };
    std::unique_ptr<WebPage> page = WebPage::Create(options, events);
    ASSERT_TRUE(page);
    GtkWidget* window = gtk_offscreen_window_new();
    gtk_container_add(GTK_CONTAINER(window), page->Widget());
    gtk_widget_show_all(window);
    page->Navigate(
        "data:text/html,<script>var kept=[];function grow(){if(kept.length<700){"
        "for(var i=0;i<20;i++)kept.push(new Uint8Array(1<<20).fill(7));setTimeout(grow,50);}}grow();</script>");
    EXPECT_TRUE(testsupport::RunLoopUntil([&] { return ended; }, std::chrono::seconds(60)))
        << (loaded ? "the page loaded and was never ended" : "the page never loaded");
    page.reset();
    gtk_widget_destroy(window);
    testsupport::RunLoopPasses(10);
}
}  // namespace
}  // namespace webview
