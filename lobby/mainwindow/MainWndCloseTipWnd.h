#pragma once
// What the main window's close box does: hide the lobby (to the tray) or quit. Until the user
// ticks "以后不再显示" a small prompt asks each time; the choice is kept in "main.exit_mode"
// (0 hide, 1 quit) and "main.notip_closewnd".
#include "ctrls/config/ConfigControls.h"
#include "ctrls/ncwindow/NcWindow.h"
#include "kit/core/Callback.h"
#include "kit/core/Ptr.h"
#include "kit/ctrls/Button.h"

namespace kit {
class TopWindow;
class TrayIcon;
}  // namespace kit

namespace lobby {

class MainWindowCloser;

class MainWndCloseTipWnd : public ctrls::NcWindow {
public:
    // Answers go to closer (OK: true; cancel and the close box: false); without one the window
    // stays empty.
    explicit MainWndCloseTipWnd(MainWindowCloser* closer);
    ~MainWndCloseTipWnd() override;

    kit::Size GetStdSize() const override { return kit::Size(233, 143); }

    kit::Button okButton;
    kit::Button cancelButton;
    ctrls::ConfigSwitch exitModeSwitch;
    ctrls::ConfigOption noTipOption;

private:
    MainWindowCloser* closer;
};

// The close flow the application controller runs for the main window's close box.
class MainWindowCloser {
public:
    ~MainWindowCloser();

    // The close box: applies the remembered choice, or asks (one prompt at a time).
    void OnMainWindowClose();
    // The prompt's answer; confirmed saves its two choices. Then quits (exit mode 1) or hides.
    void CloseMainWindow(bool confirmed);

    MainWndCloseTipWnd* GetPrompt() const { return prompt; }
    // Closes an open prompt without an answer (it is deleted on the next loop pass).
    void DropPrompt();

    kit::Callback WhenQuit;
    kit::Callback WhenHide;

private:
    kit::Ptr<MainWndCloseTipWnd> prompt;
};

// Hides window to the tray when a tray shows the icon; else minimises it, so that it stays
// reachable.
void HideToTrayOrMinimize(kit::TopWindow& window, const kit::TrayIcon* tray);

}  // namespace lobby
