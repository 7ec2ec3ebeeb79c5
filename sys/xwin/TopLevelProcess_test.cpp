#include "sys/xwin/TopLevelProcess.h"

#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "sys/xwin/HiddenWindow.h"
#include "tests/support/DisplayTest.h"

namespace {

// Windows made on a connection of the test's own, without any property.
struct BareWindows {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    ~BareWindows() { xcb_disconnect(c); }
    xcb_window_t Create(xcb_window_t parent) {
        xcb_window_t w = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, w, parent, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));  // a round trip: it exists now
        return w;
    }
};

}  // namespace

TEST(TopLevelProcess, ChildWindowsBelongToTheirTopLevelsProcess) {
    SKIP_WITHOUT_X_DISPLAY();
    auto top = sys::HiddenWindow::Create("TopLevelProbe", "probe");
    ASSERT_TRUE(top);
    BareWindows bare;
    const xcb_window_t child = bare.Create(top->Handle());
    const xcb_window_t grandchild = bare.Create(child);
    const xcb_window_t nameless = bare.Create(bare.root);
    struct Case {
        const char* what;
        std::uint32_t window;
        pid_t pid;
    } cases[] = {
        {"top-level", top->Handle(), getpid()},
        {"child", child, getpid()},
        {"grandchild", grandchild, getpid()},
        {"root", bare.root, 0},
        {"top-level naming no process", nameless, 0},
        {"child of one naming no process", bare.Create(nameless), 0},
        {"no window", 0x7ffffff0, 0},
        {"handle 0", 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(sys::TopLevelProcessId(c.window), c.pid) << c.what;
}
