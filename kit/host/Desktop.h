#pragma once
// The desktop-wide calls, answered once per backend: kit/host/gtk on a real display,
// kit/host/headless without one (tests). Host.cpp hands every call to the backend in use; a new
// desktop-wide call is one more entry here, implemented by each backend.
#include <cstdint>
#include <memory>
#include <string>
#include "kit/host/HostWindow.h"

namespace kit::host {

// A modal dialog that picks one file to open or to save.
struct FileChooserOptions {
    bool save = false;          // a save dialog (asks before replacing a file) or an open one
    std::string title;
    std::string filterName;     // one filter, e.g. "*.lob"; none when the pattern is empty
    std::string filterPattern;
};

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual std::unique_ptr<HostWindow> CreateWindow(HostEvents& events, const HostWindowOptions& options) = 0;
    virtual Point GetMousePos() = 0;
    virtual std::uint32_t GetMouseKeyFlags() = 0;
    virtual Rect GetWorkArea() = 0;
    virtual Rect GetScreenRect() = 0;
    virtual int GetDoubleClickTime() = 0;
    virtual bool GetCapsLock() = 0;
    virtual bool IsComposited() = 0;
    virtual bool IsAnimationEnabled() = 0;
    virtual void WriteClipboardText(const String& text) = 0;
    virtual String ReadClipboardText() = 0;
    // Whether the pointer is over the top-level window top or a window inside it, another
    // process's embedded windows included: 1 yes, 0 no, -1 unknown (the pointer is on another
    // screen, or top is no window).
    virtual int PointerOverWindow(Hwnd top) = 0;
    // Runs the file dialog; false when it was cancelled or cannot be shown.
    virtual bool ChooseFile(const FileChooserOptions& options, std::string& path) = 0;
};

// The desktop without a display; always there.
Desktop& HeadlessDesktop();

namespace gtk {
// The GTK desktop, its display opened on the first call; null when there is none.
Desktop* OpenDesktop();
// Starts the font map, which reads the font configuration on a thread of its own.
void StartFontMap();
}  // namespace gtk

}  // namespace kit::host
