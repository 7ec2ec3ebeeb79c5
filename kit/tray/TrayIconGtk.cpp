// The tray icon on GtkStatusIcon (XEmbed system tray), deprecated in GTK 3 but still the
// way to reach an XEmbed tray.
#include <gtk/gtk.h>
#include "kit/host/Host.h"
#include "kit/image/RGBA.h"
#include "kit/shell/TrayTip.h"
#include "kit/tray/TrayIcon.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace kit {

namespace {
GdkPixbuf* ToPixbuf(const Image& img) {
    Size sz = img.GetSize();
    if (sz.cx <= 0 || sz.cy <= 0) return nullptr;
    GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, sz.cx, sz.cy);
    guchar* px = gdk_pixbuf_get_pixels(pb);
    int stride = gdk_pixbuf_get_rowstride(pb);
    for (int y = 0; y < sz.cy; ++y)
        for (int x = 0; x < sz.cx; ++x) {
            RGBA p = img[y][x];
            Unmultiply(p);
            guchar* d = px + y * stride + 4 * x;
            d[0] = p.r;
            d[1] = p.g;
            d[2] = p.b;
            d[3] = p.a;
        }
    return pb;
}
}  // namespace

struct TrayIcon::Native {
    GtkStatusIcon* icon = nullptr;
    // Making the status icon (its widgets, style and font) costs a start about 10 ms: it is
    // made when the icon is first shown, and made shown. Hiding a status icon whose tray
    // window is still on its way into the tray leaves GDK's count of that window's unmaps one
    // short, and GDK complains when the tray maps it (gdk_window_thaw_toplevel_updates).
    void Make();
    ~Native() {
        if (icon) {
            g_signal_handlers_disconnect_matched(icon, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, owner);
            gtk_status_icon_set_visible(icon, FALSE);
            g_object_unref(icon);
        }
    }
    TrayIcon* owner = nullptr;
};

namespace {
gboolean OnPress(GtkStatusIcon*, GdkEventButton* e, gpointer data) {
    auto* t = static_cast<TrayIcon*>(data);
    if (e->button == 1 && e->type == GDK_BUTTON_PRESS) t->LeftDown();
    else if (e->button == 1 && e->type == GDK_2BUTTON_PRESS) t->LeftDouble();
    return FALSE;
}
// The icon's tip would show over its open menu: it is off while the menu is. The chosen item
// may end the tray icon: the status icon is held until the tip is back on.
void OnPopupMenu(GtkStatusIcon* icon, guint, guint, gpointer data) {
    g_object_ref(icon);
    gtk_status_icon_set_has_tooltip(icon, FALSE);
    gtk_tooltip_trigger_tooltip_query(gdk_display_get_default());
    static_cast<TrayIcon*>(data)->Menu();
    gtk_status_icon_set_has_tooltip(icon, TRUE);
    g_object_unref(icon);
}
}  // namespace

void TrayIcon::Native::Make() {
    if (icon || host::GetBackend() != host::Backend::GTK || !host::HasDisplay()) return;
    icon = gtk_status_icon_new();
    g_signal_connect(icon, "button-press-event", G_CALLBACK(OnPress), owner);
    g_signal_connect(icon, "popup-menu", G_CALLBACK(OnPopupMenu), owner);
}

TrayIcon::TrayIcon() : native(std::make_unique<Native>()) { native->owner = this; }

TrayIcon::~TrayIcon() {
    StopBlink();
    Hide();
}

bool TrayIcon::SendToTray(NotifyMessage message) {
    if (message == NOTIFY_ADD) native->Make();
    if (!native->icon) return false;
    if (message == NOTIFY_DELETE) {
        gtk_status_icon_set_visible(native->icon, FALSE);
        return true;
    }
    if (GdkPixbuf* pb = ToPixbuf(GetShownImage())) {
        gtk_status_icon_set_from_pixbuf(native->icon, pb);
        g_object_unref(pb);
    }
    gtk_status_icon_set_tooltip_text(native->icon, notified.tip.ToString().c_str());
    if (message == NOTIFY_ADD) gtk_status_icon_set_visible(native->icon, TRUE);
    return true;
}

bool TrayIcon::IsTrayAvailable() const {
    return native->icon && gtk_status_icon_is_embedded(native->icon);
}

bool TrayIcon::GetIconRect(Rect& r) const {
    GdkRectangle area;
    if (!IsTrayAvailable() || !gtk_status_icon_get_geometry(native->icon, nullptr, &area, nullptr)) return false;
    r = Rect(area.x, area.y, area.x + area.width, area.y + area.height);
    return true;
}

}  // namespace kit
