// tlbrowser: shows one web page inside a window of the lobby ("/hwnd=<handle>").
#include <gdk/gdk.h>
#include <gtk/gtk.h>
#include <unistd.h>
#include <cstdio>
#include "tlbrowser/BrowserWindow.h"
#include "tlbrowser/HostText.h"
#include "sys/process/ProcessGroups.h"
#include "sys/xwin/TopLevelProcess.h"
#include "tlbrowser/protocol/TlbProtocol.h"

int main(int argc, char** argv) {
    std::vector<std::string> tokens;
    for (int i = 1; i < argc; ++i)
        for (std::string& t : tlb::SplitCommandLine(argv[i])) tokens.push_back(std::move(t));
    std::string value = tlb::GetCommandLineValue(tokens, tlb::kHwndSwitch);
    if (value.empty()) return 0;
    kit::Hwnd parent = tlb::ParseWindowHandle(value);
    if (!parent) return 0;
    // Only a window of the process that started this host is a home: embedded in any other (the
    // root, another program's window) nothing would ever end the host.
    if (sys::TopLevelProcessId(parent) != getppid()) {
        std::fprintf(stderr, "tlbrowser: window %s is not one of the starting process's windows\n", value.c_str());
        return 0;
    }
    // Without a session bus, GLib would launch one for the display, with an accessibility bus
    // beside it, and both would outlive this process: do without.
    if (!g_getenv("DBUS_SESSION_BUS_ADDRESS")) {
        g_setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", TRUE);
        g_setenv("NO_AT_BRIDGE", "1", TRUE);
    }
    gdk_set_allowed_backends("x11");
    if (!gtk_init_check(&argc, &argv)) return 0;
    {
        tlb::BrowserWindow window;
        if (window.Create(parent, tlb::HostSettings::FromEnvironment())) {
            gtk_main();
            kit::FlushMessages(1000);
        }
    }
    // WebKit's web and network processes would linger for a while after the page went.
    sys::EndChildProcesses(std::chrono::milliseconds(500));
    return 0;
}
