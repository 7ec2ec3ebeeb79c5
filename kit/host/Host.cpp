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

bool Iterate(bool wait) { return g_main_context_iteration(nullptr, wait); }

void PostIdle(std::function<void()> fn) {
    g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, RunIdle, new std::function<void()>(std::move(fn)), FreeIdle);
}

void Wakeup() { g_main_context_wakeup(nullptr); }

Point GetMousePos() { return Current().GetMousePos(); }
std::uint32_t GetMouseKeyFlags() { return Current().GetMouseKeyFlags(); }
Rect GetWorkArea() { return Current().GetWorkArea(); }
int PointerOverWindow(Hwnd top) { return Current().PointerOverWindow(top); }
Rect GetScreenRect() { return Current().GetScreenRect(); }
int GetDoubleClickTime() { return Current().GetDoubleClickTime(); }
bool IsComposited() { return Current().IsComposited(); }
bool IsAnimationEnabled() { return Current().IsAnimationEnabled(); }
bool GetCapsLock() { return Current().GetCapsLock(); }
void WriteClipboardText(const String& text) { Current().WriteClipboardText(text); }
String ReadClipboardText() { return Current().ReadClipboardText(); }
bool ChooseFile(const FileChooserOptions& options, std::string& path) { return Current().ChooseFile(options, path); }

}  // namespace kit::host
