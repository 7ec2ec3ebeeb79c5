#pragma once
// The three-page wizard that exports the saved accounts into a "*.lob" file or imports them
// from one: page 1 chooses the direction, page 2 the file and the password, page 3 shows the
// result. Also the image label of the settings window.
#include <functional>
#include <string>
#include "ctrls/config/ConfigControls.h"
#include "ctrls/config/ConfigCtrl.h"
#include "ctrls/ncwindow/NcWindow.h"
#include "ctrls/text/StaticText.h"
#include "kit/ctrls/Button.h"
#include "kit/ctrls/EditField.h"
#include "kit/ctrls/StaticText.h"
#include "lobby/accounttodb/AccountToDb.h"

namespace lobby {

class AccountManager;

// At most max bytes of text, cut where a UTF-8 character starts; text longer than limit bytes
// shows as its first max bytes and "...".
std::string ShortenPath(const std::string& path, size_t limit = 35, size_t max = 32);

// One image at x 0, centred vertically, colourised by the skin at every layout.
class LabelImage : public kit::ImageCtrl {
public:
    void Paint(kit::Draw& w) override;
    void Layout() override;
};

class AccountSelPanel : public ctrls::ConfigContainer<kit::ParentCtrl> {
public:
    AccountSelPanel();
    // 0 export; anything else (no case chosen included) import.
    int GetChoice() const;
    // The "下一步" button: WhenNext.
    void OnNext() { WhenNext(); }

    kit::Callback WhenNext;
    kit::Callback WhenCancel;

    ctrls::StaticText label;
    ctrls::ConfigSwitch choice;
    kit::Button nextButton;
    kit::Button cancelButton;
};

class AccountLocationPanel : public ctrls::ConfigContainer<kit::ParentCtrl> {
public:
    AccountLocationPanel();

    void ChildMouseEvent(kit::Ctrl* child, int event, kit::Point p, int zdelta, kit::dword keyflags) override;

    void SetPrompts(const char* location, const char* hintText);
    std::string GetPath() const { return path.GetText().ToString(); }
    std::string GetPassword() const { return password.GetText().ToString(); }
    std::string GetConfirm() const { return confirm.GetText().ToString(); }
    // The file of the last save dialog (the folder OpenFolder shows), UTF-8 as paths are here.
    const std::string& GetPathW() const { return keptPath; }
    void SetPasswordMessage(const char* text, kit::Color ink);
    void SetConfirmMessage(const char* text, kit::Color ink);

    void Browse();
    void OnPasswordEdit();
    void OnConfirmEdit();

    // 0 export, else import.
    int mode = 0;
    // Runs the file dialog (save in export mode, open in import mode); tests replace it.
    std::function<bool(bool save, std::string& path)> chooseFile;

    kit::Callback WhenNext;
    kit::Callback WhenCancel;
    kit::Callback WhenBack;

    ctrls::StaticText locationLabel;
    kit::EditString path;
    kit::Button browseButton;
    ctrls::StaticText hintLabel;
    kit::StaticText passwordLabel;
    kit::EditString password;
    kit::StaticText passwordMessage;
    kit::StaticText confirmLabel;
    kit::EditString confirm;
    kit::StaticText confirmMessage;
    kit::Button nextButton;
    kit::Button cancelButton;
    kit::Button backButton;

private:
    std::string keptPath;
};

class AccountInfoPanel : public ctrls::ConfigContainer<kit::ParentCtrl> {
public:
    AccountInfoPanel();
    void SetInfo(const std::string& text) { info.SetText(kit::String(text)); }
    void OnLeftButton();
    void OnRightButton();

    kit::Callback WhenDone;
    kit::Callback WhenBack;
    kit::Callback WhenOpenFolder;

    ctrls::StaticText info;
    kit::Button leftButton;
    kit::Button rightButton;
};

class AccountImportWindow : public ctrls::NcWindow {
public:
    static constexpr int kWidth = 333;
    static constexpr int kHeight = 232;

    explicit AccountImportWindow(AccountManager* accounts);
    ~AccountImportWindow() override;

    kit::Size GetStdSize() const override { return kit::Size(kWidth, kHeight); }

    void ShowLocationPage();
    void ShowChoicePage();
    void Transfer();
    void ImportOverwrite();
    void OpenFolder();

    AccountSelPanel selPanel;
    AccountLocationPanel locationPanel;
    AccountInfoPanel infoPanel;

private:
    void ShowResult(const std::string& text, const char* leftLabel, bool folderButton);
    void ImportFailed(int code);
    void CloseWindow();

    std::string path;
    std::string password;
    AccountToDb transfer;
};

}  // namespace lobby
