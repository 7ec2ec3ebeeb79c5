// Native child windows on GTK 3: a GtkSocket in its top-level window's socket layer, into
// which another process embeds its window (XEmbed).
#include <gtk/gtk.h>
#include <gtk/gtkx.h>
#include "kit/host/gtk/GtkHost.h"

namespace kit::host::gtk {

namespace {

// The hidden, realized window that holds sockets between two owners.
GtkWidget* ParkingFixed() {
    static GtkWidget* fixed = nullptr;
    if (!fixed) {
        GtkWidget* win = gtk_window_new(GTK_WINDOW_POPUP);
        gtk_window_move(GTK_WINDOW(win), -20000, -20000);
        fixed = gtk_fixed_new();
        gtk_container_add(GTK_CONTAINER(win), fixed);
        gtk_widget_realize(win);
        gtk_widget_realize(fixed);
    }
    return fixed;
}

class GtkHostSocket : public HostSocket {
public:
    explicit GtkHostSocket(GtkWidget* layer) {
        socket = gtk_socket_new();
        g_object_ref_sink(socket);
        g_signal_connect(socket, "plug-added", G_CALLBACK(OnPlugAdded), this);
        g_signal_connect(socket, "plug-removed", G_CALLBACK(OnPlugRemoved), this);
        g_signal_connect(socket, "focus-in-event", G_CALLBACK(OnFocusIn), this);
        g_signal_connect(socket, "draw", G_CALLBACK(OnDraw), this);
        parent = layer;
        gtk_fixed_put(GTK_FIXED(parent), socket, -50, -50);
        gtk_widget_set_size_request(socket, 10, 10);
        gtk_widget_show(socket);
        hwnd = Hwnd(gtk_socket_get_id(GTK_SOCKET(socket)));
    }

    ~GtkHostSocket() override {
        g_signal_handlers_disconnect_by_data(socket, this);
        gtk_widget_destroy(socket);
        g_object_unref(socket);
    }

    Hwnd GetHwnd() const override { return hwnd; }

    void SetRect(const Rect& r) override {
        gtk_fixed_move(GTK_FIXED(parent), socket, r.left, r.top);
        gtk_widget_set_size_request(socket, std::max(r.Width(), 1), std::max(r.Height(), 1));
    }

    void Show(bool show) override {
        if (show)
            gtk_widget_show(socket);
        else
            gtk_widget_hide(socket);
    }

    bool Reparent(HostWindow& new_top) override { return MoveTo(SocketLayer(new_top)); }
    bool Park() override { return MoveTo(ParkingFixed()); }
    bool HasPlug() const override { return has_plug; }

    // A socket takes the focus only while it holds a plug: one asked for before is taken when
    // the plug arrives.
    void Focus() override {
        focus_wanted = true;
        if (!gtk_widget_has_focus(socket)) gtk_widget_grab_focus(socket);
    }

    void Blur() override {
        focus_wanted = false;
        GtkWidget* top = gtk_widget_get_toplevel(socket);
        if (!GTK_IS_WINDOW(top)) return;
        for (GtkWidget* w = gtk_window_get_focus(GTK_WINDOW(top)); w; w = gtk_widget_get_parent(w)) {
            if (w == socket || g_object_get_data(G_OBJECT(w), kContainerSocketKey) == socket) {
                gtk_window_set_focus(GTK_WINDOW(top), nullptr);  // the window's own key handler gets the keys
                return;
            }
        }
    }

    void SetFocusHandler(std::function<void()> handler) override { on_focus = std::move(handler); }

    // GTK paints a container's windowed children in list order and a reparented child goes to
    // the end of the list and the top of the X stacking order; both then agree.
    void Restack(bool above) override {
        GtkWidget* home = parent;
        // Reparenting into an unrealized container would destroy the native windows.
        if (!gtk_widget_get_realized(home) || !gtk_widget_get_realized(ParkingFixed())) return;
        if (above) {
            RoundTrip(socket, home);
            return;
        }
        GList* children = gtk_container_get_children(GTK_CONTAINER(home));
        for (GList* l = children; l; l = l->next)
            if (l->data != socket && GTK_IS_SOCKET(l->data)) RoundTrip(GTK_WIDGET(l->data), home);
        g_list_free(children);
    }

    void SetBackground(Color c) override {
        background = c;
        gtk_widget_queue_draw(socket);
    }

private:
    // Fills the socket's own window; an embedded window covers it.
    static gboolean OnDraw(GtkWidget*, cairo_t* cr, GtkHostSocket* self) {
        Color c = self->background;
        if (!IsNull(c)) {
            cairo_set_source_rgb(cr, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0);
            cairo_paint(cr);
        }
        return FALSE;
    }

    static gboolean OnFocusIn(GtkWidget*, GdkEvent*, GtkHostSocket* self) {
        if (self->on_focus) self->on_focus();
        return FALSE;
    }

    // Move the socket, never remove and re-add it: re-adding destroys its X window and the
    // embedded window with it.
    bool MoveTo(GtkWidget* fixed) {
        if (fixed == parent) return true;
        if (!gtk_widget_get_realized(fixed)) gtk_widget_realize(fixed);
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        gtk_widget_reparent(socket, fixed);
        G_GNUC_END_IGNORE_DEPRECATIONS
        parent = fixed;
        return true;
    }

    // Out to the parking window and back, keeping the native window and the place.
    static void RoundTrip(GtkWidget* w, GtkWidget* home) {
        int x = 0, y = 0;
        gtk_container_child_get(GTK_CONTAINER(home), w, "x", &x, "y", &y, nullptr);
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        gtk_widget_reparent(w, ParkingFixed());
        gtk_widget_reparent(w, home);
        G_GNUC_END_IGNORE_DEPRECATIONS
        gtk_fixed_move(GTK_FIXED(home), w, x, y);
    }

    static void OnPlugAdded(GtkSocket*, GtkHostSocket* self) {
        self->has_plug = true;
        if (!self->focus_wanted || gtk_widget_has_focus(self->socket)) return;
        gtk_widget_set_can_focus(self->socket, TRUE);  // GTK allows it only once the plug asks
        gtk_widget_grab_focus(self->socket);
    }
    static gboolean OnPlugRemoved(GtkSocket*, GtkHostSocket* self) {
        self->has_plug = false;
        return gboolean(TRUE);  // keep the socket for the next plug
    }

    GtkWidget* socket = nullptr;
    GtkWidget* parent = nullptr;
    std::function<void()> on_focus;
    Color background = Null;
    Hwnd hwnd = 0;
    bool has_plug = false;
    bool focus_wanted = false;  // the control has the kit's focus
};

}  // namespace

std::unique_ptr<HostSocket> CreateSocket(GtkWidget* layer) { return std::make_unique<GtkHostSocket>(layer); }

}  // namespace kit::host::gtk
