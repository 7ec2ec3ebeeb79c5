#pragma once
// The desktop as a whole: which backend runs, the loop underneath, and desktop-wide queries.
#include <functional>
#include <memory>
#include "kit/host/Desktop.h"
#include "kit/host/HostWindow.h"

namespace kit::host {

enum class Backend { GTK, HEADLESS };

// Chooses the backend before the first window opens; the default is GTK when a display can be
// opened and HEADLESS otherwise.
void SetBackend(Backend b);
Backend GetBackend();
// True when the GTK backend runs on a real display.
bool HasDisplay();
// Chooses the backend now (as HasDisplay does), opening the display without GDK's OpenGL
// support unless the environment asks for it ("GDK_GL"): the kit paints with cairo alone,
// and GDK's GL probe would load the whole GL stack before the first window. Call it before
// any other thread runs: the variable is set for the display's start only, so programs
// started later get the environment as it was. The font configuration then starts loading
// on a thread of its own.
bool OpenDisplayWithoutGl();

std::unique_ptr<HostWindow> CreateHostWindow(HostEvents& events, const HostWindowOptions& options);

// One pass of the GLib main loop; blocks for an event when wait is set. False when nothing ran.
bool Iterate(bool wait);
// Runs fn on a later loop pass.
void PostIdle(std::function<void()> fn);
// Wakes a blocked Iterate.
void Wakeup();

Point GetMousePos();
// Bits K_MOUSELEFT, K_MOUSERIGHT, K_MOUSEMIDDLE, K_SHIFT, K_CTRL, K_ALT for the pointer now.
std::uint32_t GetMouseKeyFlags();
Rect GetWorkArea();
Rect GetScreenRect();
int GetDoubleClickTime();
bool GetCapsLock();
// True when a compositing manager shows per-pixel and constant window alpha.
bool IsComposited();
// The desktop's setting for animating windows (GTK's "gtk-enable-animations").
bool IsAnimationEnabled();

void WriteClipboardText(const String& text);
String ReadClipboardText();
int PointerOverWindow(Hwnd top);
bool ChooseFile(const FileChooserOptions& options, std::string& path);

}  // namespace kit::host
