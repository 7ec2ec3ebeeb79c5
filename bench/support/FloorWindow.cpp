// The floors the lobby's start, memory and idle CPU are measured against: a GTK 3 window of the
// login window's size that paints the login window's colour over it ("bare"), and with two lines
// of Chinese text over it in the face the lobby's Chinese text uses ("text"). Its display opens
// as the lobby's does: only X11, and without GDK's GL support unless the environment asks for it.
#include <gtk/gtk.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr double kBackground[] = {0x2b / 255.0, 0x6c / 255.0, 0xb0 / 255.0};
constexpr const char* kTextFace = "WenQuanYi Zen Hei";
constexpr int kTextPixels = 14;
constexpr const char* kTextLines[] = {"澜星游戏大厅 帐号登录", "记住密码 自动登录 找回密码"};

void PaintLine(cairo_t* cr, const char* utf8, int x, int y) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* face = pango_font_description_new();
    pango_font_description_set_family(face, kTextFace);
    pango_font_description_set_absolute_size(face, kTextPixels * PANGO_SCALE);
    pango_layout_set_font_description(layout, face);
    pango_font_description_free(face);
    pango_layout_set_text(layout, utf8, -1);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer withText) {
    cairo_set_source_rgb(cr, kBackground[0], kBackground[1], kBackground[2]);
    cairo_paint(cr);
    if (withText) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        PaintLine(cr, kTextLines[0], 16, 16);  // above the centre, which stays the background
        PaintLine(cr, kTextLines[1], 16, 40);
    }
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    const bool withText = argc > 1 && std::strcmp(argv[1], "text") == 0;
    if (argc < 2 || (!withText && std::strcmp(argv[1], "bare") != 0)) {
        g_printerr("usage: lobby_floor_window bare|text\n");
        return 2;
    }
    const bool glChosen = std::getenv("GDK_GL") != nullptr;
    if (!glChosen) setenv("GDK_GL", "disable", 1);
    gdk_set_allowed_backends("x11");
    if (!gtk_init_check(nullptr, nullptr)) return 1;
    if (!glChosen) unsetenv("GDK_GL");
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_set_default_size(GTK_WINDOW(window), 360, 270);
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    GtkWidget* area = gtk_drawing_area_new();
    gtk_container_add(GTK_CONTAINER(window), area);
    g_signal_connect(area, "draw", G_CALLBACK(OnDraw), GINT_TO_POINTER(withText));
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
