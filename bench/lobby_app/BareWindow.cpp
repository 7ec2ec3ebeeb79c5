// The floor of a start: a bare GTK 3 window that paints the stand-in login window's colour
// over the same size, and nothing else. With "--no-gl" its display opens as the lobby's does,
// without GDK's GL support.
#include <gtk/gtk.h>

#include <cstdlib>
#include <cstring>

namespace {
gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer) {
    cairo_set_source_rgb(cr, 0x2b / 255.0, 0x6c / 255.0, 0xb0 / 255.0);
    cairo_paint(cr);
    return TRUE;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--no-gl") == 0) setenv("GDK_GL", "disable", 1);
    gdk_set_allowed_backends("x11");
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_set_default_size(GTK_WINDOW(window), 360, 270);
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    GtkWidget* area = gtk_drawing_area_new();
    gtk_container_add(GTK_CONTAINER(window), area);
    g_signal_connect(area, "draw", G_CALLBACK(OnDraw), nullptr);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
