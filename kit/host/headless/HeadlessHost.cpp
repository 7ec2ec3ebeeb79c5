/*
 * Models desktop windows purely in memory: requests change fields, and changes of place, iconic
 * state or focus are reported at once through the HostEvents given at construction. A window joins
 * a process-wide list when built and leaves it when destroyed, while one shared pointer stands for
 * the desktop's keyboard focus. Painting waits until Render asks for an image. Sockets draw their
 * handles from the same counter as windows but are not in the list.
 */
#include "kit/host/headless/HeadlessHost.h"

#include <unistd.h>

#include <algorithm>

#include "kit/draw/ImageDraw.h"

namespace kit::host {

namespace {
std::vector<HeadlessWindow*>& Windows() {
    static std::vector<HeadlessWindow*> all;
    return all;
}
HeadlessWindow* active = nullptr;

// Handles name message endpoints, which every process of a display shares: headless handles
// lie above any X resource id (those stay under 0x20000000) and each process takes a block of
// 65,536 of its own, chosen by its process id, so test programs running side by side never
// open the same endpoint.
constexpr Hwnd kHeadlessBase = 0x20000000;
constexpr Hwnd kBlockSize = 0x10000;
// 0x6000 = 24,576 blocks, so even the last one ends below 0x80000000.
constexpr Hwnd kBlocks = (0x80000000u - kHeadlessBase) / kBlockSize;

Hwnd NextHwnd() {
    static Hwnd next = 0;
    next = next % (kBlockSize - 1) + 1;  // 1 .. 65535: never the bare block base
    // Process id 30000 gives block 30000 % 24576 = 5424 (0x1530), so its first handle is
    // 0x35300001.
    return kHeadlessBase + Hwnd(getpid()) % kBlocks * kBlockSize + next;  // a forked child's own block
}

// Records what it is told and never holds a plug. Focus() only sets the flag; on_focus runs just
// for a simulated click, see ClickIntoHeadlessSocket.
class HeadlessSocket : public HostSocket {
public:
    Hwnd GetHwnd() const override { return hwnd; }
    void SetRect(const Rect& r) override { rect = r; }
    void Show(bool s) override { shown = s; }
    bool Reparent(HostWindow&) override { return true; }
    bool Park() override { shown = false; return true; }
    bool HasPlug() const override { return false; }
    void Focus() override { focused = true; }
    void Blur() override { focused = false; }
    void SetFocusHandler(std::function<void()> h) override { on_focus = std::move(h); }
    void SetBackground(Color) override {}
    void Restack(bool) override {}

    Hwnd hwnd = NextHwnd();
    std::function<void()> on_focus;
    bool focused = false;
    Rect rect;
    bool shown = false;
};
}  // namespace

const std::vector<HeadlessWindow*>& HeadlessWindows() { return Windows(); }

// Null for a destroyed window's handle and for a socket's, since sockets are not listed.
HeadlessWindow* FindHeadlessWindow(Hwnd h) {
    for (auto* w : Windows())
        if (w->hwnd == h) return w;
    return nullptr;
}

HeadlessWindow::HeadlessWindow(HostEvents& events, const HostWindowOptions& options)
    : events(events), hwnd(NextHwnd()), rect(options.rect), title(options.title), visible(options.visible),
      topmost(options.topmost), layered(options.layered) {
    Windows().push_back(this);
    // HostFocus may run here, before the creator has the window's pointer; the window is already
    // listed by then.
    if (options.activate && options.visible) Activate();
}

HeadlessWindow::~HeadlessWindow() {
    auto& all = Windows();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    // Keeps the pointer from dangling; no HostFocus(false) is sent for a window being destroyed.
    if (active == this) active = nullptr;
}

void HeadlessWindow::SetRect(const Rect& r) {
    // An unchanged rectangle raises no event, so a HostConfigure handler may set the same one
    // again without recursing.
    if (r == rect) return;
    rect = r;
    events.HostConfigure(r);
}

void HeadlessWindow::Minimize() {
    if (iconified) return;
    iconified = true;
    events.HostIconified(true);
}

void HeadlessWindow::Restore() {
    if (!iconified) return;
    iconified = false;
    events.HostIconified(false);
}

void HeadlessWindow::Activate() {
    if (active == this) return;
    HeadlessWindow* old = active;
    active = this;
    if (old) old->events.HostFocus(false);
    // The old window's handler may have activated another window or destroyed this one, which
    // clears active; either way no focus-in is sent.
    if (active == this) events.HostFocus(true);
}

bool HeadlessWindow::IsActive() const { return active == this; }

void HeadlessWindow::SendFocus(bool in) {
    if (in) {
        Activate();
    } else if (active == this) {
        active = nullptr;
        events.HostFocus(false);
    }
}

Image HeadlessWindow::Render(bool everything) {
    // A layered window is never asked to paint: the last image set is its content.
    if (layered) return layered_image ? *layered_image : Image();
    Size sz = rect.GetSize();
    ImageDraw w(sz);
    // The image has the full window size even when just the invalid part is painted.
    Rect clip = everything ? Rect(sz) : invalid & Rect(sz);
    events.HostPaint(w, clip);
    invalid = Rect();
    return w.GetResult();
}

std::unique_ptr<HostSocket> HeadlessWindow::CreateSocket() { return std::make_unique<HeadlessSocket>(); }

// The cast is unchecked: the socket must come from HeadlessWindow::CreateSocket.
bool IsHeadlessSocketFocused(HostSocket& s) { return static_cast<HeadlessSocket&>(s).focused; }

void ClickIntoHeadlessSocket(HostSocket& s) {
    auto& hs = static_cast<HeadlessSocket&>(s);
    hs.focused = true;
    if (hs.on_focus) hs.on_focus();
}

void HeadlessWindow::SetLayeredImage(const Image& img) { layered_image = std::make_unique<Image>(img); }

}  // namespace kit::host
