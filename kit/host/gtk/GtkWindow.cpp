// Top-level windows on GTK 3: one undecorated (or decorated) GtkWindow whose drawing area the
// kit paints, with a GtkFixed layer above it for the native child windows (GtkSocket.cpp).
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <gtk/gtkx.h>
#include <X11/extensions/shape.h>
#include <cstring>
#include <map>
#include "kit/ctrl/Keys.h"
#include "kit/draw/DrawCairo.h"
#include "kit/host/KeyMap.h"
#include "kit/host/TextKeys.h"
#include "kit/host/gtk/GtkHost.h"

namespace kit::host::gtk {

namespace {

class GtkHostWindow;
// Maps each live window's X id to its object. The constructor adds the entry once the id exists
// and the destructor erases it; the map owns nothing. It is how an owner handle in the options is
// turned back into a GtkWindow.
std::map<Hwnd, GtkHostWindow*>& Registry() {
    static std::map<Hwnd, GtkHostWindow*> all;
    return all;
}

// GDK numbers the middle button 2 and the right one 3. Other numbers, such as the side buttons,
// give HOST_NOBUTTON, which makes OnButton drop the event.
HostButton ButtonOf(guint b) {
    return b == 1 ? HOST_LEFT : b == 3 ? HOST_RIGHT : b == 2 ? HOST_MIDDLE : HOST_NOBUTTON;
}

std::uint32_t ButtonFlag(HostButton b) {
    return b == HOST_LEFT ? dword(K_MOUSELEFT) : b == HOST_RIGHT ? dword(K_MOUSERIGHT) : b == HOST_MIDDLE ? dword(K_MOUSEMIDDLE) : 0u;
}

// Takes support for the _NET_WM_STATE hint as the sign that a window manager runs. The screen type
// is tested first because the second call is valid on X11 screens only.
bool HasWindowManager() {
    GdkScreen* screen = gdk_screen_get_default();
    return GDK_IS_X11_SCREEN(screen) && gdk_x11_screen_supports_net_wm_hint(screen, gdk_atom_intern_static_string("_NET_WM_STATE"));
}

// Gives the CSS cursor names that gdk_cursor_new_from_name understands. Opposite corners share one
// diagonal arrow, and a kind not listed falls back to the plain pointer.
const char* CursorName(int kind) {
    switch (kind) {
    case Image::Hand_: return "pointer";
    case Image::IBeam_: return "text";
    case Image::Wait_: return "wait";
    case Image::SizeHorz_: return "ew-resize";
    case Image::SizeVert_: return "ns-resize";
    case Image::SizeTopLeft_:
    case Image::SizeBottomRight_: return "nwse-resize";
    case Image::SizeTopRight_:
    case Image::SizeBottomLeft_: return "nesw-resize";
    case Image::SizeAll_: return "move";
    default: return "default";
    }
}

class GtkHostWindow : public HostWindow {
public:
    // The order matters: visual and hints first, then the widget tree and signals, then realizing,
    // which creates the X window, and showing last. The events object is kept by reference, so it
    // must outlive this window.
    GtkHostWindow(HostEvents& events, const HostWindowOptions& o) : events(events), rect(o.rect) {
        window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        GtkWindow* win = GTK_WINDOW(window);
        gtk_window_set_decorated(win, o.decorated);
        gtk_window_set_resizable(win, TRUE);
        // Static gravity makes window positions refer to the client area, not to the frame a
        // window manager adds, so a decorated window is placed by the same coordinates the kit
        // uses.
        gtk_window_set_gravity(win, GDK_GRAVITY_STATIC);
        gtk_window_set_title(win, o.title.c_str());
        // Stops GTK from painting its theme background under the kit's pixels; a layered window
        // would otherwise not be see-through.
        gtk_widget_set_app_paintable(window, TRUE);
        layered = o.layered;
        if (layered) {
            GdkScreen* screen = gtk_widget_get_screen(window);
            GdkVisual* rgba = gdk_screen_get_rgba_visual(screen);
            // A visual can only be chosen before the window is realized. Without an alpha visual
            // or a compositor the window keeps the default one, and SetLayeredImage cuts an
            // outline instead.
            if (rgba && gdk_screen_is_composited(screen)) gtk_widget_set_visual(window, rgba);
        }
        if (o.kind == WindowKind::POPUP) {
            gtk_window_set_type_hint(win, GDK_WINDOW_TYPE_HINT_UTILITY);
            gtk_window_set_skip_pager_hint(win, TRUE);
        }
        gtk_window_set_skip_taskbar_hint(win, o.tool);
        // A window that must not activate is mapped without focus. A TOP window can still take the
        // focus later, for example by a click; the other kinds refuse it altogether.
        if (!o.activate) {
            gtk_window_set_accept_focus(win, o.kind == WindowKind::TOP);
            gtk_window_set_focus_on_map(win, FALSE);
        }
        if (o.topmost) gtk_window_set_keep_above(win, TRUE);
        // An owner handle that is zero or not in the registry leaves the window without a
        // transient parent.
        auto owner = Registry().find(o.owner);
        if (o.owner && owner != Registry().end()) gtk_window_set_transient_for(win, GTK_WINDOW(owner->second->window));

        overlay = gtk_overlay_new();
        area = gtk_drawing_area_new();
        fixed = gtk_fixed_new();
        gtk_container_add(GTK_CONTAINER(overlay), area);
        gtk_overlay_add_overlay(GTK_OVERLAY(overlay), fixed);
        // The fixed layer covers the whole drawing area. Pass-through lets pointer events outside
        // its child windows reach the area, where the mouse handlers are connected.
        gtk_overlay_set_overlay_pass_through(GTK_OVERLAY(overlay), fixed, TRUE);
        gtk_container_add(GTK_CONTAINER(window), overlay);
        gtk_widget_add_events(area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                        GDK_SCROLL_MASK | GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK);
        gtk_widget_set_can_focus(area, TRUE);

        // Painting and mouse signals come from the area, so their coordinates are relative to it;
        // keys, focus and state come from the toplevel. The user data is this object, which is
        // also what the destructor matches to disconnect them all.
        g_signal_connect(area, "draw", G_CALLBACK(OnDraw), this);
        g_signal_connect(area, "button-press-event", G_CALLBACK(OnButton), this);
        g_signal_connect(area, "button-release-event", G_CALLBACK(OnButton), this);
        g_signal_connect(area, "motion-notify-event", G_CALLBACK(OnMotion), this);
        g_signal_connect(area, "scroll-event", G_CALLBACK(OnScroll), this);
        g_signal_connect(area, "leave-notify-event", G_CALLBACK(OnLeave), this);
        g_signal_connect(window, "key-press-event", G_CALLBACK(OnKey), this);
        g_signal_connect(window, "key-release-event", G_CALLBACK(OnKey), this);
        g_signal_connect(window, "focus-in-event", G_CALLBACK(OnFocus), this);
        g_signal_connect(window, "focus-out-event", G_CALLBACK(OnFocus), this);
        g_signal_connect(window, "configure-event", G_CALLBACK(OnConfigure), this);
        g_signal_connect(window, "delete-event", G_CALLBACK(OnDelete), this);
        g_signal_connect(window, "window-state-event", G_CALLBACK(OnWindowState), this);
        g_signal_connect(window, "map-event", G_CALLBACK(OnMap), this);

        im = gtk_im_multicontext_new();
        g_signal_connect(im, "commit", G_CALLBACK(OnCommit), this);

        gtk_window_move(win, rect.left, rect.top);
        gtk_window_set_default_size(win, std::max(rect.Width(), 1), std::max(rect.Height(), 1));
        // Realizing creates the X window without mapping it. The input method and the handle below
        // need that window, even when the options ask for a hidden one. The overlay's widgets are
        // marked visible now, so that showing the toplevel later is enough.
        gtk_widget_realize(window);
        gtk_widget_show_all(overlay);
        gtk_im_context_set_client_window(im, gtk_widget_get_window(window));
        hwnd = Hwnd(GDK_WINDOW_XID(gtk_widget_get_window(window)));
        Registry()[hwnd] = this;
        if (o.visible) {
            gtk_widget_show(window);
            if (o.activate) gtk_window_present(win);
        }
    }

    // The grab is released while the widgets still exist. The handlers are disconnected before
    // gtk_widget_destroy, because destroying a window can emit signals that would otherwise call
    // into an object being torn down.
    ~GtkHostWindow() override {
        GrabInput(false);
        Registry().erase(hwnd);
        g_signal_handlers_disconnect_by_data(window, this);
        g_signal_handlers_disconnect_by_data(area, this);
        g_signal_handlers_disconnect_by_data(im, this);
        gtk_im_context_set_client_window(im, nullptr);
        g_object_unref(im);
        gtk_widget_destroy(window);
    }

    Hwnd GetHwnd() const override { return hwnd; }

    // The rectangle is stored at once, so GetRect answers the requested place before the server
    // has acted. A configure event with the same numbers is then silent in OnConfigure; if the
    // window manager grants 200x120 for a requested 200x100, HostConfigure reports it.
    void SetRect(const Rect& r) override {
        rect = r;
        gtk_window_move(GTK_WINDOW(window), r.left, r.top);
        // gtk_window_resize accepts only positive sizes, so an empty rectangle still makes a 1x1
        // window.
        gtk_window_resize(GTK_WINDOW(window), std::max(r.Width(), 1), std::max(r.Height(), 1));
    }

    Rect GetRect() const override { return rect; }

    void Show(bool show) override {
        if (show) {
            gtk_widget_show(window);
            if (input_transparent) ApplyShape();
        } else {
            gtk_widget_hide(window);
        }
    }

    void SetTitle(const String& t) override { gtk_window_set_title(GTK_WINDOW(window), t.c_str()); }

    // An empty image leaves the present icon alone. The pixbuf is a copy of the surface, and the
    // window holds its own reference to it, so both local ones are released here.
    void SetIcon(const Image& icon) override {
        if (icon.IsEmpty()) return;
        cairo_surface_t* s = ImageSurface(icon);
        GdkPixbuf* pb = gdk_pixbuf_get_from_surface(s, 0, 0, icon.GetWidth(), icon.GetHeight());
        cairo_surface_destroy(s);
        if (pb) {
            gtk_window_set_icon(GTK_WINDOW(window), pb);
            g_object_unref(pb);
        }
    }

    // Only queues the repaint; OnDraw runs later from the main loop, or earlier if Sync is called.
    void Invalidate(const Rect& r) override {
        if (!r.IsEmpty()) gtk_widget_queue_draw_area(area, r.left, r.top, r.Width(), r.Height());
    }

    // Has GDK process the queued repaints of the area and its child windows now instead of waiting
    // for the next frame. The call is deprecated in GTK 3, hence the macros that silence the
    // warning.
    void Sync() override {
        GdkWindow* w = gtk_widget_get_window(area);
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        if (w) gdk_window_process_updates(w, TRUE);
        G_GNUC_END_IGNORE_DEPRECATIONS
    }

    void SetTopMost(bool t) override { gtk_window_set_keep_above(GTK_WINDOW(window), t); }

    void Minimize() override {
        // With a window manager the change is reported later, through OnWindowState. Without one
        // no such event can be counted on, so the other branch calls HostIconified itself.
        if (HasWindowManager()) {
            gtk_window_iconify(GTK_WINDOW(window));
        } else {
            // No window manager to keep an icon: hide the window until it is restored.
            emulated_iconic = true;
            gtk_widget_hide(window);
            events.HostIconified(true);
        }
    }

    void Restore() override {
        // Goes by how the window was minimized, not by whether a window manager runs now. The flag
        // is cleared before the callback, so IsIconified already answers for the restored state
        // there.
        if (emulated_iconic) {
            emulated_iconic = false;
            gtk_widget_show(window);
            events.HostIconified(false);
        } else {
            gtk_window_deiconify(GTK_WINDOW(window));
        }
    }

    bool IsIconified() const override { return emulated_iconic || iconified; }

    void Activate() override {
        if (!gtk_widget_get_visible(window)) gtk_widget_show(window);
        gtk_window_present(GTK_WINDOW(window));
    }

    bool IsActive() const override { return active; }

    // The rectangles are kept because Show, OnMap and SetInputTransparent apply them again. An
    // empty list means no shape, that is the full window; a list holding only empty rectangles
    // means a window with no visible pixel.
    void SetShape(const std::vector<Rect>& rects) override {
        shape = rects;
        ApplyShape();
    }

    void SetInputTransparent(bool on) override {
        input_transparent = on;
        ApplyShape();
    }

    // Straight to the SHAPE extension: GDK keeps toplevel shapes to itself. An input-transparent
    // window takes no input anywhere, whatever its outline.
    void ApplyShape() {
        GdkWindow* w = gtk_widget_get_window(window);
        // Before the window is realized there is nothing to shape; the stored fields wait for the
        // next call.
        if (!w) return;
        Display* dpy = GDK_WINDOW_XDISPLAY(w);
        ::Window xid = GDK_WINDOW_XID(w);
        int event_base = 0, error_base = 0;
        if (!XShapeQueryExtension(dpy, &event_base, &error_base)) return;
        std::vector<XRectangle> xr;
        // XRectangle has 16-bit fields, hence the casts. Empty rectangles are left out, so this
        // list can end up empty while the shape is not.
        xr.reserve(shape.size());
        for (const Rect& r : shape)
            if (!r.IsEmpty())
                xr.push_back({short(r.left), short(r.top), (unsigned short)r.Width(), (unsigned short)r.Height()});
        // The test is on the stored shape and not on the converted list: a None mask removes the
        // shape and restores the full rectangle, while zero rectangles set an empty region.
        if (shape.empty())
            XShapeCombineMask(dpy, xid, ShapeBounding, 0, 0, None, ShapeSet);
        else
            XShapeCombineRectangles(dpy, xid, ShapeBounding, 0, 0, xr.data(), int(xr.size()), ShapeSet, Unsorted);
        // Zero rectangles make the input region empty, so clicks go to whatever lies below.
        // Otherwise the input region follows the outline, or is reset when there is none.
        if (input_transparent)
            XShapeCombineRectangles(dpy, xid, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
        else if (shape.empty())
            XShapeCombineMask(dpy, xid, ShapeInput, 0, 0, None, ShapeSet);
        else
            XShapeCombineRectangles(dpy, xid, ShapeInput, 0, 0, xr.data(), int(xr.size()), ShapeSet, Unsorted);
    }

    // Maps 0..255 to GTK's 0..1, so 255 is opaque and 51 gives 0.2.
    void SetAlpha(int a) override { gtk_widget_set_opacity(window, a / 255.0); }

    void SetCursor(const Image& img) override {
        GdkWindow* w = gtk_widget_get_window(area);
        if (!w) return;
        GdkDisplay* d = gtk_widget_get_display(area);
        GdkCursor* c = nullptr;
        // An image with a cursor kind is looked up by name in the cursor theme, and so is an empty
        // image. Only a real picture without a kind is turned into a custom cursor with its hot
        // spot.
        if (img.GetCursorKind() != Image::NoCursor || img.IsEmpty()) {
            c = gdk_cursor_new_from_name(d, CursorName(img.GetCursorKind()));
        } else {
            cairo_surface_t* s = ImageSurface(img);
            c = gdk_cursor_new_from_surface(d, s, img.GetHotSpot().x, img.GetHotSpot().y);
            cairo_surface_destroy(s);
        }
        // The GdkWindow keeps its own reference, so ours is dropped next. A null cursor, as when
        // the theme lacks the name, makes the window use its parent's cursor.
        gdk_window_set_cursor(w, c);
        if (c) g_object_unref(c);
    }

    bool GrabPointer(bool grab) override {
        GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(window));
        if (!grab) {
            gdk_seat_ungrab(seat);
            return true;
        }
        // Owner events are off, so pointer events go to the area even over other windows of this
        // program; positions can then be negative or beyond its size. The keyboard is not grabbed.
        return gdk_seat_grab(seat, gtk_widget_get_window(area), GDK_SEAT_CAPABILITY_POINTER, FALSE, nullptr, nullptr,
                             nullptr, nullptr) == GDK_GRAB_SUCCESS;
    }

    bool GrabInput(bool grab) override {
        // Cleared first, so releasing before the window is mapped also cancels the grab OnMap
        // would have taken.
        input_grab_pending = false;
        if (!grab) {
            // Ungrabs only if this window holds the grab. The destructor comes through here too,
            // and must not end a grab that another window has on the same seat.
            if (input_grabbed) gdk_seat_ungrab(gdk_display_get_default_seat(gtk_widget_get_display(window)));
            input_grabbed = false;
            return true;
        }
        return TakeInputGrab();
    }

    std::unique_ptr<HostSocket> CreateSocket() override;

    void SetLayeredImage(const Image& img) override {
        layered_image = img;
        if (!gdk_screen_is_composited(gtk_widget_get_screen(window))) {
            // No compositor to blend with: keep the mostly opaque pixels, row runs as rectangles.
            std::vector<Rect> rects;
            // Each run of pixels with alpha 128 or more becomes a rectangle one pixel high. A row
            // with alphas 0, 200, 255, 90, 130 gives x ranges 1 to 3 and 4 to 5, the end excluded.
            for (int y = 0; y < img.GetHeight(); ++y)
                for (int x = 0; x < img.GetWidth();) {
                    while (x < img.GetWidth() && img[y][x].a < 128) ++x;
                    int from = x;
                    while (x < img.GetWidth() && img[y][x].a >= 128) ++x;
                    if (x > from) rects.push_back(Rect(from, y, x, y + 1));
                }
            // A fully transparent image must hide the window. An empty list would mean no shape
            // and show all of it, so one empty rectangle stands in.
            if (rects.empty()) rects.push_back(Rect(0, 0, 0, 0));
            SetShape(rects);
        }
        gtk_widget_queue_draw(area);
    }

    // Turning the input method off drops a half-composed text. From then on OnKey makes the
    // characters itself.
    void EnableInputMethod(bool enable) override {
        if (enable == im_enabled) return;
        im_enabled = enable;
        if (!enable) gtk_im_context_reset(im);
    }

    // Tells the input method where the caret is, so it can place its candidate window. The
    // rectangle is read relative to the client window set in the constructor.
    void SetInputCursor(const Rect& r) override {
        GdkRectangle area = {r.left, r.top, r.Width(), r.Height()};
        gtk_im_context_set_cursor_location(im, &area);
    }

    GtkWidget* window = nullptr;
    GtkWidget* overlay = nullptr;
    GtkWidget* area = nullptr;
    GtkWidget* fixed = nullptr;

private:
    // Copies the pixels into a new surface that the caller must destroy; the image is not needed
    // afterwards. The pixels must already be in cairo's ARGB32 layout of four bytes with
    // premultiplied alpha, since nothing is converted.
    static cairo_surface_t* ImageSurface(const Image& img) {
        Size sz = img.GetSize();
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sz.cx, sz.cy);
        cairo_surface_flush(s);
        unsigned char* data = cairo_image_surface_get_data(s);
        int stride = cairo_image_surface_get_stride(s);
        // Rows are copied one by one because cairo chooses the stride, which need not equal the
        // width times four. The flush and mark_dirty calls around this are what cairo asks for
        // when its data is written directly.
        for (int y = 0; y < sz.cy; ++y) memcpy(data + y * stride, img[y], size_t(sz.cx) * 4);
        cairo_surface_mark_dirty(s);
        return s;
    }

    static gboolean OnDraw(GtkWidget*, cairo_t* cr, GtkHostWindow* self) {
        double x1, y1, x2, y2;
        cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
        // Rounds the clip outward so that partly covered pixels are repainted: 10.2 to 20.3
        // becomes 10 to 21.
        Rect clip(int(x1), int(y1), int(x2 + 0.999), int(y2 + 0.999));
        if (self->layered) {
            // SOURCE replaces the old pixels together with their alpha, where blending would let
            // earlier content show through. A layered window is drawn from its stored image alone,
            // and HostPaint is not called.
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            if (self->layered_image.IsEmpty()) {
                cairo_set_source_rgba(cr, 0, 0, 0, 0);
            } else {
                cairo_surface_t* s = ImageSurface(self->layered_image);
                cairo_set_source_surface(cr, s, 0, 0);
                // The cairo context holds its own reference to the source, so the surface lives
                // until the paint is done.
                cairo_surface_destroy(s);
            }
            cairo_paint(cr);
            return TRUE;
        }
        Size sz(gtk_widget_get_allocated_width(self->area), gtk_widget_get_allocated_height(self->area));
        CairoDraw w(cr, sz);
        self->events.HostPaint(w, clip);
        return TRUE;
    }

    static gboolean OnButton(GtkWidget*, GdkEventButton* e, GtkHostWindow* self) {
        // GDK sends a double or triple press in addition to the ordinary press events; passing it
        // on would report one click twice.
        if (e->type != GDK_BUTTON_PRESS && e->type != GDK_BUTTON_RELEASE) return TRUE;  // the kit counts clicks
        HostMouse m;
        m.button = ButtonOf(e->button);
        if (m.button == HOST_NOBUTTON) return TRUE;
        m.action = e->type == GDK_BUTTON_PRESS ? HOST_DOWN : HOST_UP;
        m.pos = Point(int(e->x), int(e->y));
        m.keyflags = ModifierFlags(e->state);
        // The state holds the buttons before the event; report them after it.
        if (m.action == HOST_DOWN)
            m.keyflags |= ButtonFlag(m.button);
        else
            m.keyflags &= ~ButtonFlag(m.button);
        m.time = e->time;
        // OnKey handles keys only while the area, or nothing, has the focus, so a click in the
        // kit's own surface takes the keyboard back from a socket.
        if (m.action == HOST_DOWN && !gtk_widget_has_focus(self->area)) gtk_widget_grab_focus(self->area);
        self->events.HostMouseEvent(m);
        return TRUE;
    }

    static gboolean OnMotion(GtkWidget*, GdkEventMotion* e, GtkHostWindow* self) {
        HostMouse m;
        m.action = HOST_MOVE;
        m.pos = Point(int(e->x), int(e->y));
        m.keyflags = ModifierFlags(e->state);
        m.time = e->time;
        self->events.HostMouseEvent(m);
        return TRUE;
    }

    static gboolean OnScroll(GtkWidget*, GdkEventScroll* e, GtkHostWindow* self) {
        // Horizontal and smooth scrolling are dropped. One step of the wheel is reported as 120,
        // positive for up.
        if (e->direction != GDK_SCROLL_UP && e->direction != GDK_SCROLL_DOWN) return TRUE;
        HostMouse m;
        m.action = HOST_WHEEL;
        m.pos = Point(int(e->x), int(e->y));
        m.zdelta = e->direction == GDK_SCROLL_UP ? 120 : -120;
        m.keyflags = ModifierFlags(e->state);
        m.time = e->time;
        self->events.HostMouseEvent(m);
        return TRUE;
    }

    static gboolean OnLeave(GtkWidget*, GdkEventCrossing* e, GtkHostWindow* self) {
        // Grabs and ungrabs also produce crossing events, with another mode, although the pointer
        // has not moved; only a real leave is reported.
        if (e->mode != GDK_CROSSING_NORMAL) return TRUE;
        HostMouse m;
        m.action = HOST_LEAVE;
        m.pos = Point(int(e->x), int(e->y));
        m.keyflags = ModifierFlags(e->state);
        self->events.HostMouseEvent(m);
        return TRUE;
    }

    // A key is offered in turn as a virtual key, to the input method, and as a plain character;
    // the first taker ends the chain. So a shortcut the kit handles on the press leaves no
    // character behind.
    static gboolean OnKey(GtkWidget*, GdkEventKey* e, GtkHostWindow* self) {
        // Another widget has the keyboard (a socket, a page in an in-process container): GTK
        // hands the keys to it.
        GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(self->window));
        if (focus && focus != self->area) return FALSE;
        bool up = e->type == GDK_KEY_RELEASE;
        std::uint32_t mods = ModifierFlags(e->state) & (K_SHIFT | K_CTRL | K_ALT);
        // Virtual keys do not depend on Shift: look the key up by its unshifted symbol.
        guint base = e->keyval;
        // The same key and layout group are translated with no modifiers. Shift+1 arrives as an
        // exclamation mark, its base symbol is 1, and the virtual key is 0x31. If the base symbol
        // has no virtual key, the typed one is tried.
        gdk_keymap_translate_keyboard_state(gdk_keymap_get_for_display(gtk_widget_get_display(self->window)),
                                            e->hardware_keycode, GdkModifierType(0), e->group, &base, nullptr,
                                            nullptr, nullptr);
        int vk = KeysymToVirtualKey(base);
        if (!vk) vk = KeysymToVirtualKey(e->keyval);
        if (vk && self->events.HostKey(std::uint32_t(vk) | K_DELTA | mods | (up ? dword(K_KEYUP) : 0u), 1)) return TRUE;
        self->key_mods = mods;
        // Releases are passed on too, since input methods may track them; the test for a release
        // must therefore stay below this line. Finished text comes back through OnCommit.
        if (self->im_enabled && gtk_im_context_filter_keypress(self->im, e)) return TRUE;
        if (up) return TRUE;
        if (!self->im_enabled && !(mods & (K_CTRL | K_ALT))) {
            // Uses the symbol as typed, with Shift applied, unlike the virtual key above. Control
            // codes and Delete (127) are not text, and combinations with Ctrl or Alt do not get
            // here.
            gunichar ch = gdk_keyval_to_unicode(e->keyval);
            if (ch >= 32 && ch != 127) {
                self->events.HostKey(std::uint32_t(ch), 1);
                return TRUE;
            }
        }
        // Characters the input method does not commit.
        if (vk == 0x0D || vk == 0x09) self->events.HostKey(std::uint32_t(vk) | mods, 1);
        return TRUE;
    }

    static void OnCommit(GtkIMContext*, const char* text, GtkHostWindow* self) {
        // One commit can carry several characters, such as a whole composed word; each code is
        // sent as its own key.
        for (std::uint32_t code : TextToCharCodes(text)) self->events.HostKey(code, 1);
    }

    static gboolean OnFocus(GtkWidget*, GdkEventFocus* e, GtkHostWindow* self) {
        bool in = e->in;
        // Repeated events for the same state are dropped, so HostFocus reports changes only. FALSE
        // is returned so that GTK's own focus handling still runs.
        if (in == self->active) return FALSE;
        self->active = in;
        if (in)
            gtk_im_context_focus_in(self->im);
        else
            gtk_im_context_focus_out(self->im);
        self->events.HostFocus(in);
        return FALSE;
    }

    static gboolean OnConfigure(GtkWidget*, GdkEventConfigure* e, GtkHostWindow* self) {
        Rect r = RectC(e->x, e->y, e->width, e->height);
        if (r != self->rect) {
            self->rect = r;
            self->events.HostConfigure(r);
        }
        return FALSE;
    }

    static gboolean OnDelete(GtkWidget*, GdkEvent*, GtkHostWindow* self) {
        self->events.HostCloseRequest();
        // TRUE stops GTK from destroying the window by default. The close is only a request, and
        // the widget lives until this object is deleted.
        return TRUE;
    }

    // Mapping a toplevel gives it GDK's input shape again, whichever way it was shown.
    // A window mapped through a window manager is not viewable yet when asked: it takes the grab
    // once it shows.
    bool TakeInputGrab() {
        GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(window));
        GdkWindow* w = gtk_widget_get_window(area);
        // An unmapped window is treated like one the server calls not viewable: the grab stays
        // pending, and OnMap tries again. Any other failure, such as a grab held by another
        // program, is final and gives false.
        GdkGrabStatus status = GDK_GRAB_NOT_VIEWABLE;
        if (gtk_widget_get_mapped(window))
            status = gdk_seat_grab(seat, w, GDK_SEAT_CAPABILITY_ALL, TRUE, nullptr, nullptr, nullptr, nullptr);
        input_grabbed = status == GDK_GRAB_SUCCESS;
        input_grab_pending = status == GDK_GRAB_NOT_VIEWABLE;
        // True can therefore mean that the grab is still to come, not that input is held already.
        return input_grabbed || input_grab_pending;
    }

    static gboolean OnMap(GtkWidget*, GdkEvent*, GtkHostWindow* self) {
        if (self->input_transparent) self->ApplyShape();
        if (self->input_grab_pending) self->TakeInputGrab();
        return FALSE;
    }

    static gboolean OnWindowState(GtkWidget*, GdkEventWindowState* e, GtkHostWindow* self) {
        // Maximizing, focus and other state changes arrive here as well; only a change of the
        // iconified bit is reported.
        if (e->changed_mask & GDK_WINDOW_STATE_ICONIFIED) {
            self->iconified = e->new_window_state & GDK_WINDOW_STATE_ICONIFIED;
            self->events.HostIconified(self->iconified);
        }
        return FALSE;
    }

    HostEvents& events;
    GtkIMContext* im = nullptr;
    // The last rectangle requested or reported, whichever came later.
    Rect rect;
    Hwnd hwnd = 0;
    std::uint32_t key_mods = 0;
    bool active = false;
    bool iconified = false;
    bool emulated_iconic = false;
    bool layered = false;
    bool im_enabled = true;
    bool input_transparent = false;
    // This flag and the pending one below are never both true: TakeInputGrab sets them from a
    // single status.
    bool input_grabbed = false;
    bool input_grab_pending = false;
    std::vector<Rect> shape;
    Image layered_image;
};

// The qualified name is needed: inside the class scope a bare CreateSocket would find this member
// and hide the namespace function.
std::unique_ptr<HostSocket> GtkHostWindow::CreateSocket() { return gtk::CreateSocket(fixed); }

}  // namespace

std::unique_ptr<HostWindow> CreateWindow(HostEvents& events, const HostWindowOptions& options) {
    return std::make_unique<GtkHostWindow>(events, options);
}

// The cast is unchecked, so the window must come from CreateWindow above.
GtkWidget* SocketLayer(HostWindow& window) { return static_cast<GtkHostWindow&>(window).fixed; }

}  // namespace kit::host::gtk
