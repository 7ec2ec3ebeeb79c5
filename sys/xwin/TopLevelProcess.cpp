#include "sys/xwin/TopLevelProcess.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace sys {

namespace {

// Deeper than any real window tree; ends the walk on a tree that changes under it.
constexpr int kMaxDepth = 64;

xcb_atom_t PidAtom(xcb_connection_t* c) {
    static const char kName[] = "_NET_WM_PID";
    xcb_atom_t result = XCB_ATOM_NONE;
    if (auto* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof kName - 1, kName), nullptr)) {
        result = atom->atom;
        std::free(atom);
    }
    return result;
}

pid_t NamedProcess(xcb_connection_t* c, xcb_window_t w, xcb_atom_t pidAtom) {
    pid_t pid = 0;
    if (auto* p = xcb_get_property_reply(c, xcb_get_property(c, 0, w, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr)) {
        if (p->format == 32 && xcb_get_property_value_length(p) == 4)
            pid = pid_t(*static_cast<std::uint32_t*>(xcb_get_property_value(p)));
        std::free(p);
    }
    return pid;
}

// The window's parent; none for the root, a window that does not exist, or a child of the root.
xcb_window_t ParentBelowRoot(xcb_connection_t* c, xcb_window_t w) {
    auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    if (!tree) return XCB_WINDOW_NONE;
    xcb_window_t parent = tree->parent == tree->root ? xcb_window_t(XCB_WINDOW_NONE) : tree->parent;
    std::free(tree);
    return parent;
}

}  // namespace

pid_t TopLevelProcessId(std::uint32_t window) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display || window == 0) return 0;
    xcb_connection_t* c = xcb_connect(display, nullptr);
    pid_t pid = 0;
    const xcb_atom_t pidAtom = xcb_connection_has_error(c) ? xcb_atom_t(XCB_ATOM_NONE) : PidAtom(c);
    if (pidAtom != XCB_ATOM_NONE) {
        xcb_window_t w = window;
        for (int depth = 0; w != XCB_WINDOW_NONE && depth < kMaxDepth && pid == 0; ++depth) {
            pid = NamedProcess(c, w, pidAtom);
            if (pid == 0) w = ParentBelowRoot(c, w);
        }
    }
    xcb_disconnect(c);
    return pid;
}

}  // namespace sys
