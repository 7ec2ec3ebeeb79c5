#include "kit/host/Host.h"
#include <glib.h>
#include "kit/host/gtk/GtkHost.h"
#include "kit/host/headless/HeadlessHost.h"

namespace kit::host {

namespace {
enum class Choice { UNSET, GTK, HEADLESS };
Choice choice = Choice::UNSET;

Backend Resolve() {
    if (choice == Choice::UNSET) choice = gtk::Init() ? Choice::GTK : Choice::HEADLESS;
    return choice == Choice::GTK ? Backend::GTK : Backend::HEADLESS;
}

gboolean RunIdle(gpointer data) {
    auto* fn = static_cast<std::function<void()>*>(data);
    (*fn)();
    return G_SOURCE_REMOVE;
}

void FreeIdle(gpointer data) { delete static_cast<std::function<void()>*>(data); }
}  // namespace

void SetBackend(Backend b) {
    if (b == Backend::GTK && gtk::Init())
        choice = Choice::GTK;
    else
        choice = Choice::HEADLESS;
}

Backend GetBackend() { return Resolve(); }

bool HasDisplay() { return Resolve() == Backend::GTK; }

std::unique_ptr<HostWindow> CreateHostWindow(HostEvents& events, const HostWindowOptions& options) {
    if (Resolve() == Backend::GTK) return gtk::CreateWindow(events, options);
    return std::make_unique<HeadlessWindow>(events, options);
}

bool Iterate(bool wait) { return g_main_context_iteration(nullptr, wait); }

void PostIdle(std::function<void()> fn) {
    g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, RunIdle, new std::function<void()>(std::move(fn)), FreeIdle);
}

void Wakeup() { g_main_context_wakeup(nullptr); }

Point GetMousePos() {
    extern Point HeadlessMousePos();
    return Resolve() == Backend::GTK ? gtk::GetMousePos() : HeadlessMousePos();
}

std::uint32_t GetMouseKeyFlags() {
    extern std::uint32_t HeadlessKeyFlags();
    return Resolve() == Backend::GTK ? gtk::GetMouseKeyFlags() : HeadlessKeyFlags();
}

Rect GetWorkArea() { return Resolve() == Backend::GTK ? gtk::GetWorkArea() : Rect(0, 0, 1024, 768); }
Rect GetScreenRect() { return Resolve() == Backend::GTK ? gtk::GetScreenRect() : Rect(0, 0, 1024, 768); }
int GetDoubleClickTime() { return Resolve() == Backend::GTK ? gtk::GetDoubleClickTime() : 500; }
bool IsComposited() { return Resolve() == Backend::GTK && gtk::IsComposited(); }
bool IsAnimationEnabled() { return Resolve() == Backend::GTK && gtk::IsAnimationEnabled(); }
bool GetCapsLock() { return Resolve() == Backend::GTK && gtk::GetCapsLock(); }

namespace {
String& HeadlessClipboard() {
    static String text;
    return text;
}
}  // namespace

void WriteClipboardText(const String& text) {
    if (Resolve() == Backend::GTK)
        gtk::WriteClipboardText(text);
    else
        HeadlessClipboard() = text;
}

String ReadClipboardText() {
    return Resolve() == Backend::GTK ? gtk::ReadClipboardText() : HeadlessClipboard();
}

}  // namespace kit::host
