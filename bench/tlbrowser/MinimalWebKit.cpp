// The yardstick for the host's start-up: the least WebKitGTK program that shows a page in
// a plug of the given window ("<window id> <url>", TLBROWSER_PROXY as the host reads it).
#include <gtk/gtkx.h>
#include <webkit2/webkit2.h>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    gdk_set_allowed_backends("x11");
    if (!gtk_init_check(&argc, &argv)) return 2;
    WebKitWebsiteDataManager* data = webkit_website_data_manager_new_ephemeral();
    if (const char* proxy = std::getenv("TLBROWSER_PROXY")) {
        WebKitNetworkProxySettings* p = webkit_network_proxy_settings_new(proxy, nullptr);
        webkit_website_data_manager_set_network_proxy_settings(data, WEBKIT_NETWORK_PROXY_MODE_CUSTOM, p);
        webkit_network_proxy_settings_free(p);
    }
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
    GtkWidget* plug = gtk_plug_new(Window(std::strtoul(argv[1], nullptr, 10)));
    GtkWidget* view = webkit_web_view_new_with_context(context);
    gtk_container_add(GTK_CONTAINER(plug), view);
    g_signal_connect(plug, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(plug);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argv[2]);
    gtk_main();
    return 0;
}
