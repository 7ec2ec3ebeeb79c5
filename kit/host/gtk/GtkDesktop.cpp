// The desktop on GTK: start-up, windows, pointer, screen, settings and clipboard.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <pango/pangocairo.h>
#include <cstdlib>
#include "kit/ctrl/Keys.h"
#include "kit/host/Desktop.h"
#include "kit/host/gtk/GtkHost.h"

namespace kit::host::gtk {

namespace {

// The child of the root that holds w (w itself when it is one); 0 when w is no window.
Window RootLevelAncestor(Display* dpy, Window root, Window w) {
    // Climbs one parent per round trip to the server. For a client directly inside a frame, the
    // first step finds the frame and the second finds that the frame's parent is the root, so the
    // frame is returned. The root has no parent, so asking about the root itself ends the loop
    // with 0.
    for (int depth = 0; w && depth < 64; ++depth) {
        Window r = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(dpy, w, &r, &parent, &children, &n)) return 0;
        // Xlib allocates the child list even though only the parent is wanted here.
        if (children) XFree(children);
        if (parent == root) return w;
        w = parent;
    }
    return 0;
}

GdkDevice* Pointer() {
    GdkDisplay* d = gdk_display_get_default();
    return d ? gdk_seat_get_pointer(gdk_display_get_default_seat(d)) : nullptr;
}

GdkMonitor* PrimaryMonitor() {
    GdkDisplay* d = gdk_display_get_default();
    GdkMonitor* m = gdk_display_get_primary_monitor(d);
    // With no primary monitor set, the first one stands in; the result is null when the display
    // has no monitors.
    return m ? m : gdk_display_get_monitor(d, 0);
}

// The primary monitor's rectangle as get reports it; 1024x768 at the origin without a monitor.
Rect PrimaryMonitorRect(void (*get)(GdkMonitor*, GdkRectangle*)) {
    GdkMonitor* m = PrimaryMonitor();
    if (!m) return Rect(0, 0, 1024, 768);
    GdkRectangle r;
    get(m, &r);
    return RectC(r.x, r.y, r.width, r.height);
}

bool BoolSetting(const char* name) {
    // g_object_get writes a whole gboolean, which is an int, so passing the address of a bool
    // would overrun it.
    gboolean on = FALSE;
    g_object_get(gtk_settings_get_default(), name, &on, nullptr);
    return on;
}

class GtkDesktop : public Desktop {
public:
    std::unique_ptr<HostWindow> CreateWindow(HostEvents& events, const HostWindowOptions& options) override {
        return gtk::CreateWindow(events, options);
    }

    Point GetMousePos() override {
        GdkDevice* p = Pointer();
        if (!p) return Point();
        int x = 0, y = 0;
        gdk_device_get_position(p, nullptr, &x, &y);
        return Point(x, y);
    }

    std::uint32_t GetMouseKeyFlags() override {
        GdkDevice* p = Pointer();
        if (!p) return 0;
        GdkModifierType mask = GdkModifierType(0);
        // Asked of the root window, so the answer does not depend on a window of this program;
        // only the mask is wanted, hence the nulls for the position.
        gdk_window_get_device_position(gdk_get_default_root_window(), p, nullptr, nullptr, &mask);
        return ModifierFlags(mask);
    }

    Rect GetWorkArea() override { return PrimaryMonitorRect(gdk_monitor_get_workarea); }
    Rect GetScreenRect() override { return PrimaryMonitorRect(gdk_monitor_get_geometry); }

    int GetDoubleClickTime() override {
        int ms = 400;
        g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &ms, nullptr);
        return ms;
    }

    bool GetCapsLock() override {
        GdkDisplay* d = gdk_display_get_default();
        return d && gdk_keymap_get_caps_lock_state(gdk_keymap_get_for_display(d));
    }

    bool IsComposited() override {
        GdkScreen* s = gdk_screen_get_default();
        return s && gdk_screen_is_composited(s);
    }

    bool IsAnimationEnabled() override { return BoolSetting("gtk-enable-animations"); }

    void WriteClipboardText(const String& text) override {
        GtkClipboard* c = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
        gtk_clipboard_set_text(c, text.c_str(), int(text.size()));
        // Asks the clipboard manager to keep the text, so that it can outlive this process.
        gtk_clipboard_store(c);
    }

    String ReadClipboardText() override {
        GtkClipboard* c = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
        // Runs the main loop until the clipboard's owner answers, so other events may be handled
        // before this returns. The text comes newly allocated, or null when there is none.
        gchar* t = gtk_clipboard_wait_for_text(c);
        String s = t ? String(t) : String();
        g_free(t);
        return s;
    }

    // The root's child under the pointer is the root-level ancestor of top (a window manager's
    // frame, or top itself): windows of other processes inside top count as top.
    int PointerOverWindow(Hwnd top) override {
        GdkDisplay* d = gdk_display_get_default();
        if (!top || !d || !GDK_IS_X11_DISPLAY(d)) return -1;
        Display* dpy = GDK_DISPLAY_XDISPLAY(d);
        Window root = DefaultRootWindow(dpy), rootReturn = 0, child = 0;
        int rx = 0, ry = 0, wx = 0, wy = 0;
        unsigned int mask = 0;
        // An X error, such as one for a window that is gone, would end the program under GDK's
        // default handler. The trap spans both queries, and popping it waits for the server, so a
        // late error is still caught here.
        gdk_x11_display_error_trap_push(d);
        bool sameScreen = XQueryPointer(dpy, root, &rootReturn, &child, &rx, &ry, &wx, &wy, &mask);
        Window ancestor = RootLevelAncestor(dpy, root, Window(top));
        int error = gdk_x11_display_error_trap_pop(d);
        if (!sameScreen || error || !ancestor) return -1;
        // Both ids are children of the root, so they compare directly. Over the bare root child is
        // None, and where another window covers top it is that window; both give 0.
        return child != None && child == ancestor ? 1 : 0;
    }

    bool ChooseFile(const FileChooserOptions& o, std::string& path) override {
        GtkFileChooserAction action = o.save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN;
        GtkWidget* dialog = gtk_file_chooser_dialog_new(o.title.c_str(), nullptr, action, "_Cancel", GTK_RESPONSE_CANCEL,
                                                        o.save ? "_Save" : "_Open", GTK_RESPONSE_ACCEPT, nullptr);
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
        // Above the program's top-most windows, and they take no input meanwhile.
        gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
        gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
        // Once shown it takes the keyboard, also where no window manager hands it over.
        g_signal_connect(dialog, "map-event", G_CALLBACK(+[](GtkWidget* w, GdkEvent*, gpointer) -> gboolean {
                             gtk_window_present(GTK_WINDOW(w));
                             return FALSE;
                         }),
                         nullptr);
        gtk_file_chooser_set_local_only(chooser, TRUE);
        if (o.save) gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
        if (!o.filterPattern.empty()) {
            GtkFileFilter* filter = gtk_file_filter_new();
            gtk_file_filter_set_name(filter, o.filterName.c_str());
            gtk_file_filter_add_pattern(filter, o.filterPattern.c_str());
            gtk_file_chooser_add_filter(chooser, filter);
        }
        bool chosen = false;
        // Runs a nested main loop until the dialog is answered. Cancelling or closing it gives a
        // response other than ACCEPT, and path then stays as the caller had it.
        if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
            if (gchar* file = gtk_file_chooser_get_filename(chooser)) {
                path = file;
                chosen = true;
                g_free(file);
            }
        }
        gtk_widget_destroy(dialog);
        return chosen;
    }
};

}  // namespace

// X numbers the middle button 2 and the right one 3, the reverse of HostButton, so the masks must
// not be matched to its values. Shift with the right button held gives K_SHIFT | K_MOUSERIGHT.
std::uint32_t ModifierFlags(unsigned state) {
    std::uint32_t f = 0;
    if (state & GDK_SHIFT_MASK) f |= K_SHIFT;
    if (state & GDK_CONTROL_MASK) f |= K_CTRL;
    if (state & GDK_MOD1_MASK) f |= K_ALT;
    if (state & GDK_BUTTON1_MASK) f |= K_MOUSELEFT;
    if (state & GDK_BUTTON2_MASK) f |= K_MOUSEMIDDLE;
    if (state & GDK_BUTTON3_MASK) f |= K_MOUSERIGHT;
    return f;
}

// The outcome of the first call is kept: after a failure, later calls return null without trying
// again, even if DISPLAY has been set since.
Desktop* OpenDesktop() {
    static int state = 0;  // 0 untried, 1 ready, -1 unavailable
    if (state == 0) {
        const char* display = std::getenv("DISPLAY");
        // Only X11: native child windows and window ids are X11's.
        gdk_set_allowed_backends("x11");
        // A missing or empty DISPLAY skips GTK's start altogether. gtk_init_check reports a
        // failure where gtk_init would exit, which lets the caller fall back to the headless
        // desktop.
        state = display && *display && gtk_init_check(nullptr, nullptr) ? 1 : -1;
    }
    // Lives until the process ends, so callers may keep the pointer and compare it.
    static GtkDesktop desktop;
    return state > 0 ? &desktop : nullptr;
}

void StartFontMap() { pango_cairo_font_map_get_default(); }

}  // namespace kit::host::gtk
