#pragma once
// The settings window: two pages of bound options, and OK, Cancel and Apply. Saved values act
// through the settings' change signal (the boss key is grabbed again, the games muted), not
// through this window.
#include <functional>

#include "ctrls/ncwindow/NcWindow.h"
#include "ctrls/tabs/TabsCtrl.h"
#include "kit/core/Ptr.h"
#include "kit/ctrls/Button.h"
#include "lobby/settings/ConfigPanels.h"

namespace lobby {

class ConfigWindow : public ctrls::NcWindow {
public:
    static constexpr int kWidth = 488;
    static constexpr int kHeight = 378;

    ConfigWindow();
    ~ConfigWindow() override;

    kit::Size GetStdSize() const override { return kit::Size(kWidth, kHeight); }

    // The client's menu entry: an earlier window goes, a new one opens centred at its standard
    // size and goes once closed by its close box (OK leaves it for the next open).
    static ConfigWindow* OpenFromMenu(kit::Ptr<ConfigWindow>& held);

    void OnOk();
    void OnApply();
    void OnCancel();
    // With unsaved changes (Apply enabled), asks whether to save them; then closes.
    void AskSaveAndClose();
    bool HasUnsavedChanges() const { return applyButton.IsEnabled(); }

    // Asks whether to save; true for "是(&Y)". A modal prompt by default.
    std::function<bool()> askSave;
    // The settings file could not be written (a full disk); the file keeps what it held.
    std::function<void()> whenSaveFailed;

    kit::Button okButton;
    kit::Button cancelButton;
    kit::Button applyButton;
    ctrls::TabsCtrl tabs;
    ConfigPanel configPanel;
    AudioHotkeyPanel audioPanel;

private:
    void SaveAll();
    // Writes the settings file, telling whenSaveFailed when that failed.
    void SaveFile();
};

}  // namespace lobby
