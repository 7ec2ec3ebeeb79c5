/*
 * Places a GTK container of this process over the spot where a kit child window has its GtkSocket.
 * The kit's handle is resolved to the socket, an event box is put beside it in the same GtkFixed,
 * and from then on the socket's signals drive the box's place, size and visibility. The socket
 * itself stays unmapped until the container is destroyed, so the two never show together.
 */
#include "kit/host/InProcessContainer.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <gtk/gtkx.h>
#include "kit/host/gtk/GtkHost.h"

namespace kit::host {

namespace {

// The GtkSocket behind a child window handle of the kit.
GtkWidget* SocketWidget(std::uint32_t hwnd) {
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_X11_DISPLAY(display)) return nullptr;
    GdkWindow* window = gdk_x11_window_lookup_for_display(GDK_X11_DISPLAY(display), Window(hwnd));
    gpointer widget = nullptr;
    // GTK stores the owning widget as the user data of its GdkWindow. A handle this process does
    // not know, or one of another widget type, gives null.
    if (window) gdk_window_get_user_data(window, &widget);
    return widget && GTK_IS_SOCKET(widget) ? GTK_WIDGET(widget) : nullptr;
}

// The container takes the socket's place and visibility.
void FollowSocket(GtkWidget* socket, GtkAllocation*, GtkWidget* box) {
    GtkWidget* fixed = gtk_widget_get_parent(socket);
    if (fixed != gtk_widget_get_parent(box)) return;
    GtkAllocation a;
    gtk_widget_get_allocation(socket, &a);
    gtk_fixed_move(GTK_FIXED(fixed), box, a.x, a.y);
    gtk_widget_set_size_request(box, a.width, a.height);
}

// A socket moved to another parent hides the box, because the box stays in the old GtkFixed.
void ShowWithSocket(GtkWidget* socket, GtkWidget* box) {
    gtk_widget_set_visible(box, gtk_widget_get_visible(socket) && gtk_widget_get_parent(socket) == gtk_widget_get_parent(box));
}

}  // namespace

// The container is a GtkEventBox in the socket's own GtkFixed.
InProcessContainer* CreateInProcessContainer(std::uint32_t hwnd, const char* name, std::function<void()> focused) {
    GtkWidget* socket = SocketWidget(hwnd);
    GtkWidget* fixed = socket ? gtk_widget_get_parent(socket) : nullptr;
    if (!fixed || !GTK_IS_FIXED(fixed)) return nullptr;
    GtkWidget* box = gtk_event_box_new();
    gtk_widget_set_name(box, name);
    g_object_set_data(G_OBJECT(box), gtk::kContainerSocketKey, socket);
    gtk_fixed_put(GTK_FIXED(fixed), box, 0, 0);
    // Connecting with the box as object ends these connections when the box is destroyed, so the
    // socket may outlive it.
    g_signal_connect_object(socket, "size-allocate", G_CALLBACK(FollowSocket), box, GConnectFlags(0));
    g_signal_connect_object(socket, "show", G_CALLBACK(ShowWithSocket), box, GConnectFlags(0));
    g_signal_connect_object(socket, "hide", G_CALLBACK(ShowWithSocket), box, GConnectFlags(0));
    g_signal_connect_object(socket, "parent-set",
                            G_CALLBACK(+[](GtkWidget* s, GtkWidget*, GtkWidget* b) { ShowWithSocket(s, b); }), box,
                            GConnectFlags(0));
    if (focused) {
        // The callback lives on the heap and belongs to the signal connection, whose destroy
        // notify deletes it. A null child means the focus left the box and is not reported.
        auto* handler = new std::function<void()>(std::move(focused));
        g_signal_connect_data(box, "set-focus-child", G_CALLBACK(+[](GtkContainer*, GtkWidget* child, gpointer f) {
                                  if (child) (*static_cast<std::function<void()>*>(f))();
                              }), handler,
                              [](gpointer f, GClosure*) { delete static_cast<std::function<void()>*>(f); },
                              GConnectFlags(0));
    }
    // Unmaps the socket but leaves its visible flag alone, which ShowWithSocket reads as the kit's
    // wish.
    gtk_widget_set_child_visible(socket, FALSE);
    // The socket may already have its size and state and emit nothing soon, so both are copied
    // once by hand.
    FollowSocket(socket, nullptr, box);
    ShowWithSocket(socket, box);
    return reinterpret_cast<InProcessContainer*>(box);
}

void DestroyInProcessContainer(InProcessContainer* container, std::uint32_t hwnd) {
    // The socket is looked up again, since it may be gone by now.
    if (GtkWidget* socket = SocketWidget(hwnd)) gtk_widget_set_child_visible(socket, TRUE);
    if (container) gtk_widget_destroy(reinterpret_cast<GtkWidget*>(container));
}

}  // namespace kit::host
