#include "sys/xwin/HiddenWindow.h"

#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace sys {

struct HiddenWindow::Connection {
    xcb_connection_t* c = nullptr;
    ~Connection() {
        if (c) xcb_disconnect(c);
    }
};

namespace {

std::unique_ptr<HiddenWindow::Connection> Connect(xcb_screen_t** screen) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return nullptr;
    int screenNumber = 0;
    auto conn = std::unique_ptr<HiddenWindow::Connection>(new HiddenWindow::Connection);
    conn->c = xcb_connect(display, &screenNumber);
    if (!conn->c || xcb_connection_has_error(conn->c)) return nullptr;
    if (screen) {
        auto it = xcb_setup_roots_iterator(xcb_get_setup(conn->c));
        for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
        if (!it.rem) return nullptr;
        *screen = it.data;
    }
    return conn;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    auto cookie = xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Waits until the server has carried out every request sent so far: other connections (another
// process listing windows or testing one) see the result from then on. A flush alone only
// queues the requests, which the server may take after a later request of another client.
void RoundTrip(xcb_connection_t* c) { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

}  // namespace

HiddenWindow::HiddenWindow(std::unique_ptr<Connection> c, std::uint32_t h) : connection(std::move(c)), handle(h) {}

HiddenWindow::~HiddenWindow() {
    xcb_destroy_window(connection->c, handle);
    RoundTrip(connection->c);
}

std::unique_ptr<HiddenWindow> HiddenWindow::Create(std::string_view wmClass, std::string_view title) {
    xcb_screen_t* screen = nullptr;
    auto conn = Connect(&screen);
    if (!conn) return nullptr;
    xcb_connection_t* c = conn->c;
    xcb_window_t w = xcb_generate_id(c);
    auto made = xcb_create_window_checked(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, 1, 1, 0,
                                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    if (xcb_generic_error_t* error = xcb_request_check(c, made)) {
        std::free(error);
        return nullptr;
    }
    std::string classText = std::string(wmClass) + '\0' + std::string(wmClass) + '\0';
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        std::uint32_t(classText.size()), classText.data());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        std::uint32_t(title.size()), title.data());
    std::uint32_t pid = std::uint32_t(getpid());
    xcb_atom_t pidAtom = Atom(c, "_NET_WM_PID");
    if (pidAtom != XCB_ATOM_NONE)
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, pidAtom, XCB_ATOM_CARDINAL, 32, 1, &pid);
    RoundTrip(c);
    return std::unique_ptr<HiddenWindow>(new HiddenWindow(std::move(conn), w));
}

namespace {

// One connection for every existence test of the process, opened on first use and opened
// again when it broke or the display changed. XCB connections may be used from any thread.
class SharedConnection {
public:
    static SharedConnection& Get() {
        static SharedConnection* shared = new SharedConnection;  // outlives threads still testing
        return *shared;
    }
    // Runs f with the live connection; false without a display.
    template <class F>
    bool With(F&& f) {
        std::lock_guard lock(mutex);
        const char* d = std::getenv("DISPLAY");
        std::string display = d ? d : "";
        if (!conn || xcb_connection_has_error(conn->c) || display != name) {
            conn = Connect(nullptr);
            name = display;
        }
        if (!conn) return false;
        f(conn->c);
        return true;
    }

private:
    std::mutex mutex;
    std::unique_ptr<HiddenWindow::Connection> conn;
    std::string name;
};

}  // namespace

bool WindowExists(std::uint32_t handle) {
    if (handle == 0) return false;
    bool exists = false;
    SharedConnection::Get().With([&](xcb_connection_t* c) {
        xcb_generic_error_t* error = nullptr;
        auto* reply = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, handle), &error);
        exists = reply != nullptr;
        std::free(reply);
        std::free(error);
    });
    return exists;
}

pid_t WindowProcessId(std::uint32_t handle) {
    if (handle == 0) return 0;
    auto conn = Connect(nullptr);
    if (!conn) return 0;
    xcb_atom_t pidAtom = Atom(conn->c, "_NET_WM_PID");
    if (pidAtom == XCB_ATOM_NONE) return 0;
    auto* reply = xcb_get_property_reply(
        conn->c, xcb_get_property(conn->c, 0, handle, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    pid_t pid = 0;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 4)
        pid = pid_t(*static_cast<std::uint32_t*>(xcb_get_property_value(reply)));
    std::free(reply);
    return pid;
}

}  // namespace sys
