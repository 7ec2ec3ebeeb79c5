// Embeds a plain red window into the socket whose id is the first argument, then runs until
// the embedding ends. Reports on stdout, one line each: "plug <id>" once embedded, "press"
// for a button press and "key <keyval>" for a key press; exits 0 when the socket goes away.
#include <gtk/gtk.h>
#include <gtk/gtkx.h>
#include <cstdio>
#include <cstdlib>

static gboolean Draw(GtkWidget*, cairo_t* cr, gpointer) {
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    return TRUE;
}

static void Embedded(GtkPlug* plug, gpointer) {
    std::printf("plug %lu\n", gtk_plug_get_id(plug));
    std::fflush(stdout);
}

static gboolean Press(GtkWidget* area, GdkEventButton*, gpointer) {
    gtk_widget_grab_focus(area);
    std::printf("press\n");
    std::fflush(stdout);
    return TRUE;
}

static gboolean Key(GtkWidget*, GdkEventKey* e, gpointer) {
    std::printf("key %u\n", e->keyval);
    std::fflush(stdout);
    return TRUE;
}

int main(int argc, char** argv) {
    gdk_set_allowed_backends("x11");
    gtk_init(&argc, &argv);
    if (argc < 2) return 2;
    unsigned long socket_id = std::strtoul(argv[1], nullptr, 10);
    GtkWidget* plug = gtk_plug_new(Window(socket_id));
    GtkWidget* area = gtk_drawing_area_new();
    gtk_widget_set_can_focus(area, TRUE);
    gtk_widget_add_events(area, GDK_BUTTON_PRESS_MASK | GDK_KEY_PRESS_MASK);
    g_signal_connect(area, "draw", G_CALLBACK(Draw), nullptr);
    g_signal_connect(area, "button-press-event", G_CALLBACK(Press), nullptr);
    g_signal_connect(area, "key-press-event", G_CALLBACK(Key), nullptr);
    gtk_container_add(GTK_CONTAINER(plug), area);
    g_signal_connect(plug, "embedded", G_CALLBACK(Embedded), nullptr);
    g_signal_connect(plug, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(plug);
    gtk_main();
    return 0;
}
