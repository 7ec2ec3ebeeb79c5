#pragma once
// The overlay panel of the multi-account editor in which the user picks or types the account
// of one slot: the name box with the saved accounts, the password box, the account's head
// picture, a delete-account button, "确定添加", "取消" and a close button. Whether the account
// may be added is the owner's answer.
#include <string>
#include "ctrls/urlimage/AsyncImageCtrl.h"
#include "kit/ctrls/Button.h"
#include "lobby/login/DragingCtrl.h"
#include "lobby/login/HintTip.h"
#include "lobby/login/LoginEdits.h"
#include "login/accounts/Account.h"

namespace lobby {

class AccountManager;

// The name with its white space (ASCII and the ideographic blank U+3000) cut from both ends.
std::string TrimAccountName(const std::string& name);

class AddAccountCtrl : public DragingCtrl<kit::Ctrl> {
public:
    explicit AddAccountCtrl(AccountManager* accounts);
    ~AddAccountCtrl() override;

    void Paint(kit::Draw& w) override;

    // For a new slot n: empty name box (the default record's fields).
    void OpenForAdd(int n);
    // For slot n holding the account name with its password (shown when the saved account
    // keeps none).
    void OpenForEdit(const std::string& name, int n, const std::string& password);

    void OnAdd();
    void OnClose();
    void OnDelete();
    void OnNameChanged(const kit::String& text);
    void ReloadAccounts();

    // Slot number, the chosen account, the adding flag, out: already in another slot.
    kit::Callback4<int, tavlin::Account, bool, bool&> WhenAccountChosen;
    kit::Callback1<std::string> WhenAccountDeleted;
    kit::Callback WhenClose;

    kit::Button closeButton;
    ctrls::AsyncImageCtrl headPicture;
    DropChoiceWithSb nameBox;
    ctrls::KeyCallbackCtrl<NodndEdit> passwordBox;
    kit::Button addButton;
    kit::Button cancelButton;
    kit::Button deleteButton;
    HintTip hint;

    bool IsAdding() const { return adding; }
    int GetSlot() const { return slot; }

private:
    void ApplyAccount(const tavlin::Account& a);
    void ShowHeadImage(const std::string& name);

    AccountManager* accounts;
    kit::Image border;   // "addacc_border", painted as a scalable look
    bool adding = true;
    int slot = 0;
    std::string keptPassword;
    DisplayClassSb rowDisplay;
};

}  // namespace lobby
