#include "sys/xwin/WindowList.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace sys {

namespace {

// The class part of a WM_CLASS value ("instance\0class\0").
std::string ClassPart(const char* value, int length) {
    const char* end = value + length;
    const char* second = static_cast<const char*>(std::memchr(value, '\0', std::size_t(length)));
    if (!second || second + 1 >= end) return {};
    ++second;
    const char* stop = static_cast<const char*>(std::memchr(second, '\0', std::size_t(end - second)));
    return std::string(second, stop ? stop : end);
}

}  // namespace

std::vector<TopLevelWindow> ListTopLevelWindows() {
    std::vector<TopLevelWindow> windows;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return windows;
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(display, &screenNumber);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return windows;
    }
    auto it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
    xcb_atom_t pidAtom = XCB_ATOM_NONE;
    static const char kPidName[] = "_NET_WM_PID";
    if (auto* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof kPidName - 1, kPidName), nullptr)) {
        pidAtom = atom->atom;
        std::free(atom);
    }
    auto* tree = it.rem ? xcb_query_tree_reply(c, xcb_query_tree(c, it.data->root), nullptr) : nullptr;
    if (tree) {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        int count = xcb_query_tree_children_length(tree);
        // Every request first, then every reply: one round trip for the whole list.
        std::vector<xcb_get_property_cookie_t> classes, pids;
        for (int i = 0; i < count; ++i) {
            classes.push_back(xcb_get_property(c, 0, children[i], XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256));
            if (pidAtom != XCB_ATOM_NONE)
                pids.push_back(xcb_get_property(c, 0, children[i], pidAtom, XCB_ATOM_CARDINAL, 0, 1));
        }
        for (int i = 0; i < count; ++i) {
            TopLevelWindow w;
            w.handle = children[i];
            if (auto* p = xcb_get_property_reply(c, classes[std::size_t(i)], nullptr)) {
                if (p->format == 8)
                    w.wmClass = ClassPart(static_cast<const char*>(xcb_get_property_value(p)),
                                          xcb_get_property_value_length(p));
                std::free(p);
            }
            if (pidAtom != XCB_ATOM_NONE)
                if (auto* p = xcb_get_property_reply(c, pids[std::size_t(i)], nullptr)) {
                    if (p->format == 32 && xcb_get_property_value_length(p) == 4)
                        w.pid = pid_t(*static_cast<std::uint32_t*>(xcb_get_property_value(p)));
                    std::free(p);
                }
            windows.push_back(std::move(w));
        }
        std::free(tree);
    }
    xcb_disconnect(c);
    return windows;
}

}  // namespace sys
