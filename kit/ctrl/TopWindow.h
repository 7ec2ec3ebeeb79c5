#pragma once
// A top-level window: a control opened as a native window of its own, with modal loops.
#include "kit/ctrl/Ctrl.h"

namespace kit {

enum { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7, IDEXIT = 9999 };

class TopWindow : public Ctrl {
public:
    TopWindow();
    ~TopWindow() override;

    void Open(Ctrl* owner);
    void Open();
    void OpenMain();
    // Opens the window when needed and runs a nested loop until Break; answers the Break code.
    int Run(bool appmodal = false);
    int RunAppModal() { return Run(true); }
    // Run, then Close.
    int Execute();
    void Break(int id = IDEXIT);
    bool AcceptBreak(int id);
    void RejectBreak(int id);
    bool InLoop() const { return loop_stop != nullptr; }
    int GetExitCode() const { return exitcode; }
    void Close() override;

    // The caption's close button and the default of a window-manager request run WhenClose.
    Callback WhenClose;
    // When set, a close request of the window manager (or Alt+F4) runs this instead of WhenClose.
    Callback WhenCloseRequest;

    TopWindow& Title(const String& title);
    const String& GetTitle() const { return title; }
    TopWindow& Icon(const Image& icon);
    TopWindow& TopMost(bool topmost = true, bool stay_top = true);
    bool IsTopMost() const { return topmost; }
    TopWindow& ToolWindow(bool tool = true) { toolwindow = tool; return *this; }
    bool IsToolWindow() const { return toolwindow; }
    TopWindow& FrameLess(bool frameless = true) { this->frameless = frameless; return *this; }
    bool IsFrameLess() const { return frameless; }
    TopWindow& Sizeable(bool s = true) { sizeable = s; return *this; }
    bool IsSizeable() const { return sizeable; }
    TopWindow& MinimizeBox(bool b = true) { minimizebox = b; return *this; }
    TopWindow& MaximizeBox(bool b = true) { maximizebox = b; return *this; }
    bool IsMinimizeBox() const { return minimizebox; }
    bool IsMaximizeBox() const { return maximizebox; }
    // Whether opening takes the keyboard (default); pop-ups in a screen corner open without it,
    // so a running game keeps its keys.
    TopWindow& ActivateOnOpen(bool b = true) { activate_on_open = b; return *this; }
    bool IsActivateOnOpen() const { return activate_on_open; }
    TopWindow& CenterScreen() { center = CENTER_SCREEN; return *this; }
    TopWindow& CenterOwner() { center = CENTER_OWNER; return *this; }
    TopWindow& NoCenter() { center = NO_CENTER; return *this; }
    // The control that takes the focus when the window opens.
    TopWindow& ActiveFocus(Ctrl& c);

    void Minimize(bool effect = false);
    void Maximize(bool effect = false);
    void Overlap(bool effect = false);
    void Restore() { Overlap(); }
    bool IsMinimized() const;
    bool IsMaximized() const { return state == MAXIMIZED; }
    bool IsOverlapped() const { return !IsMinimized() && !IsMaximized(); }
    void Activate() { SetForeground(); }
    // The rectangle the window returns to from maximised.
    Rect GetOverlappedRect() const { return overlapped; }

    // Runs a window command: SC_SIZE + WMSZ_* edge or SC_SIZE + 9 starts the kit's own move or
    // size loop (until the left button is released), SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE, SC_CLOSE.
    void SysCommand(dword command);
    bool InMoveSizeLoop() const { return move_edge != 0; }

    bool Key(dword key, int count) override;

protected:
    void HostCloseRequested() override;
    void HostIconify(bool iconified) override;

private:
    enum WindowState { OVERLAPPED, MAXIMIZED, MINIMIZED };
    enum Centering { NO_CENTER, CENTER_SCREEN, CENTER_OWNER };
    void OpenWith(Ctrl* owner, bool main);
    Rect InitialRect(Ctrl* owner) const;
    void MoveSizeLoop(int edge);

    String title;
    Image icon;
    Rect overlapped;
    bool* loop_stop = nullptr;
    int exitcode = 0;
    int state = OVERLAPPED;
    int center = CENTER_SCREEN;
    int move_edge = 0;
    bool topmost = false;
    bool toolwindow = false;
    bool frameless = false;
    bool sizeable = false;
    bool minimizebox = false;
    bool maximizebox = false;
    bool host_iconified = false;
    bool activate_on_open = true;
};

}  // namespace kit
