#pragma once
// The multi-account face of the login window: up to three accounts (slots), each a picture
// with a name and a check box, kept in table multiaccountfullinfo of the "null_id" store.
// "登录" logs the first ticked slot in here and starts one further lobby process per further
// ticked slot.
#include <functional>
#include <string>
#include "ctrls/account/AccountSelCtrl.h"
#include "ctrls/text/SmartLabel.h"
#include "ctrls/urlimage/AsyncImageCtrl.h"
#include "kit/ctrls/Button.h"
#include "lobby/login/AddAccountCtrl.h"
#include "lobby/login/DragingCtrl.h"
#include "login/accounts/Account.h"

namespace lobby {

class AccountManager;

// A picture that is a button: a click, the mouse entering and leaving it.
class AsyncImageCtrlWithClick : public ctrls::AsyncImageCtrl {
public:
    void MouseEnter(kit::Point p, kit::dword keyflags) override;
    void MouseLeave() override;

    kit::Callback WhenMouseEnter;
    kit::Callback WhenMouseLeave;
};

// {<folder of the running program>/lobby, "/multilogin", "/name=<name>", "/seq=<n>"}: each
// value one argument, so no name can add switches.
std::vector<std::string> MultiLoginArguments(const std::string& program, const std::string& name, int seq);

class MultiAccountEditorCtrl : public DragingCtrl<kit::Ctrl> {
public:
    static constexpr int kSlots = 3;

    explicit MultiAccountEditorCtrl(AccountManager* accounts);
    ~MultiAccountEditorCtrl() override;

    // Places the pictures and labels for the number of filled slots and refreshes each.
    void LayoutSlots();
    // Reads the slots from the store (the first three rows by position).
    void LoadSlots();
    void SaveSlots();

    void OnLogin();
    void OpenAddPanel(int slotIndex);   // -1: a new slot
    void RemoveSlot(int i);
    void OnAccountChosen(int n, tavlin::Account account, bool adding, bool& alreadyAdded);
    void OnAccountDeleted(std::string name);

    int GetCount() const { return count; }
    const tavlin::Account& GetSlot(int i) const { return slots[i]; }

    kit::Callback1<tavlin::Account> WhenLogin;
    kit::Callback WhenGuest;
    kit::Callback WhenSingleAccount;
    kit::Callback WhenAddPanelClosed;

    // Starts a further lobby process for the account; false when it could not be started.
    // Tests replace it.
    std::function<bool(const std::string& name, int seq)> startProcess;

    kit::Button singleButton;
    kit::Button guestButton;
    kit::Button loginButton;
    AsyncImageCtrlWithClick addPicture;
    ctrls::SmartLabel addLabel;
    ctrls::AccountSelCtrl slotPictures[kSlots];
    ctrls::SmartLabel slotLabels[kSlots];
    AddAccountCtrl addPanel;

private:
    void ShowSlot(int i);
    void SetAddPicture(bool hover);
    void EnableButtons(bool on);

    AccountManager* accounts;
    int count = 0;
    tavlin::Account slots[kSlots];
};

}  // namespace lobby
