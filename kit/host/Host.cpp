#include "kit/host/Host.h"
#include <glib.h>
#include <cstdlib>
#include "kit/host/Desktop.h"

namespace kit::host {

namespace {

Desktop* chosen = nullptr;

// The backend in use: GTK when a display can be opened, unless SetBackend chose otherwise.
Desktop& Current() {
    if (!chosen) chosen = gtk::OpenDesktop();
    if (!chosen) chosen = &HeadlessDesktop();
    return *chosen;
}

gboolean RunIdle(gpointer data) {
    auto* fn = static_cast<std::function<void()>*>(data);
    (*fn)();
    return G_SOURCE_REMOVE;
}

void FreeIdle(gpointer data) { delete static_cast<std::function<void()>*>(data); }

}  // namespace

void SetBackend(Backend b) {
    Desktop* gtkDesktop = b == Backend::GTK ? gtk::OpenDesktop() : nullptr;
    chosen = gtkDesktop ? gtkDesktop : &HeadlessDesktop();
}

Backend GetBackend() { return &Current() == &HeadlessDesktop() ? Backend::HEADLESS : Backend::GTK; }

bool HasDisplay() { return GetBackend() == Backend::GTK; }

bool OpenDisplayWithoutGl() {
    const bool chosen = std::getenv("GDK_GL") != nullptr;
    if (!chosen) setenv("GDK_GL", "disable", 1);
    const bool open = HasDisplay();
    if (!chosen) unsetenv("GDK_GL");
    // Started now, the font configuration loads while the first window is prepared instead of
    // ahead of its first text; its thread starts after the environment is settled.
    if (open) gtk::StartFontMap();
    return open;
}

std::unique_ptr<HostWindow> CreateHostWindow(HostEvents& events, const HostWindowOptions& options) {
    return Current().CreateWindow(events, options);
}

namespace {
std::uint64_t loopPasses = 0;
}

bool Iterate(bool wait) {
    ++loopPasses;
    return g_main_context_iteration(nullptr, wait);
}

void PostIdle(std::function<void()> fn) {
    g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, RunIdle, new std::function<void()>(std::move(fn)), FreeIdle);
}

void Wakeup() { g_main_context_wakeup(nullptr); }

Point GetMousePos() { return Current().GetMousePos(); }
std::uint32_t GetMouseKeyFlags() { return Current().GetMouseKeyFlags(); }
// One answer serves a whole loop pass: the work area changes only as the desktop's events are
// handled, and controls placed before they join their window ask for it dozens of times (on
// X11 each question is a round trip to the server).
Rect GetWorkArea() {
    static Rect area;
    static std::uint64_t askedInPass = 0;
    static const Desktop* askedOf = nullptr;
    if (askedOf != &Current() || askedInPass != loopPasses + 1) {
        area = Current().GetWorkArea();
        askedOf = &Current();
        askedInPass = loopPasses + 1;  // 0 means never asked
    }
    return area;
}
int PointerOverWindow(Hwnd top) { return Current().PointerOverWindow(top); }
Rect GetScreenRect() { return Current().GetScreenRect(); }
Rect GetWorkAreaAt(const Rect& r) { return Current().GetWorkAreaAt(r); }
Image CaptureScreen(const Rect& r) { return Current().CaptureScreen(r); }
int GetDoubleClickTime() { return Current().GetDoubleClickTime(); }
bool IsComposited() { return Current().IsComposited(); }
bool IsAnimationEnabled() { return Current().IsAnimationEnabled(); }
bool GetCapsLock() { return Current().GetCapsLock(); }
void WriteClipboardText(const String& text) { Current().WriteClipboardText(text); }
String ReadClipboardText() { return Current().ReadClipboardText(); }
bool ChooseFile(const FileChooserOptions& options, std::string& path) { return Current().ChooseFile(options, path); }

}  // namespace kit::host
