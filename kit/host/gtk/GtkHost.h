#pragma once
// The GTK backend's entry points, used by Host.cpp only.
#include <memory>
#include "kit/host/HostWindow.h"

namespace kit::host::gtk {

// Opens the display once; false when there is none.
bool Init();
std::unique_ptr<HostWindow> CreateWindow(HostEvents& events, const HostWindowOptions& options);
Point GetMousePos();
std::uint32_t GetMouseKeyFlags();
Rect GetWorkArea();
Rect GetScreenRect();
int GetDoubleClickTime();
bool GetCapsLock();
bool IsComposited();
bool IsAnimationEnabled();
void WriteClipboardText(const String& text);
String ReadClipboardText();

}  // namespace kit::host::gtk
