#include "lobby/login/AddAccountCtrl.h"

#include "kit/draw/ChPaint.h"
#include "lobby/login/AccountFields.h"
#include "lobby/login/LoginPrompt.h"
#include "lobby/login/skin/LoginSkin.h"
#include "login/accounts/AccountManager.h"
#include "skin/binding/SkinBinding.h"
#include "skin/loader/ImageLists.h"
#include "skin/loader/SkinDataLoader.h"

namespace lobby {

namespace {

const kit::Color kHintInk(196, 196, 196);
constexpr int kNameMax = 1000;
constexpr int kPasswordMax = 20;
constexpr int kPictureSize = 75;
const kit::Rect kBorderRect = kit::RectC(20, 72, 320, 156);

bool IsBlankAt(const std::string& s, size_t i, size_t& len) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) {
        len = 1;
        return true;
    }
    if (s.compare(i, 3, "\xE3\x80\x80") == 0) {  // U+3000
        len = 3;
        return true;
    }
    return false;
}

}  // namespace

std::string TrimAccountName(const std::string& name) {
    size_t begin = 0, len = 0;
    while (begin < name.size() && IsBlankAt(name, begin, len)) begin += len;
    size_t end = name.size();
    while (end > begin) {
        if (static_cast<unsigned char>(name[end - 1]) <= ' ' && IsBlankAt(name, end - 1, len)) --end;
        else if (end - begin >= 3 && name.compare(end - 3, 3, "\xE3\x80\x80") == 0) end -= 3;
        else break;
    }
    return name.substr(begin, end - begin);
}

AddAccountCtrl::AddAccountCtrl(AccountManager* accounts) : accounts(accounts) {
    Transparent();
    BackPaint(FULLBACKPAINT);

    Add(closeButton.LeftPos(294, 25).TopPos(77, 18));
    skin::BindSkin<kit::Button>(closeButton, "addacc_close");
    Add(headPicture.LeftPos(47, 75).TopPos(106, 75));
    headPicture.SetImageSize(kPictureSize, kPictureSize);
    Add(nameBox.LeftPos(129, 173).TopPos(106, 24));
    nameBox.NullText(" 输入澜星网帐号", kHintInk);
    nameBox.MaxLen(kNameMax);
    skin::BindSkin<DropChoiceWithSb>(nameBox, "login_namebox");
    nameBox.SetDropLines(5).SetLineCy(20).SetDisplay(rowDisplay);
    Add(passwordBox.LeftPos(129, 173).TopPos(142, 24));
    passwordBox.NullText(" 输入密码", kHintInk);
    passwordBox.Password();
    passwordBox.MaxLen(kPasswordMax);
    skin::BindSkin<kit::EditString>(passwordBox, "EditField");
    Add(addButton.LeftPos(129, 74).TopPos(178, 25));
    addButton.SetLabel("确定添加");
    Add(cancelButton.LeftPos(227, 74).TopPos(178, 25));
    cancelButton.SetLabel("取消");
    for (kit::Button* b : {&addButton, &cancelButton}) skin::BindSkin<kit::Button>(*b, "cfgwnd_button");
    Add(deleteButton.LeftPos(308, 10).TopPos(112, 10));
    deleteButton.Tip("删除当前帐号信息！");
    deleteButton.NoWantFocus();
    deleteButton.Hide();
    skin::BindSkin<kit::Button>(deleteButton, "login_deleteuser");

    border = skin::GetSkinLoader()->GetImage("addacc_border");

    addButton.WhenAction = [this] { OnAdd(); };
    nameBox.WhenEnter = [this] { OnAdd(); };
    passwordBox.WhenEnter = [this] { OnAdd(); };
    cancelButton.WhenAction = [this] { OnClose(); };
    closeButton.WhenAction = [this] { OnClose(); };
    deleteButton.WhenAction = [this] { OnDelete(); };
    nameBox.WhenTextChanged = [this](const kit::String& text) { OnNameChanged(text); };

    ReloadAccounts();
}

AddAccountCtrl::~AddAccountCtrl() { hint.Close(); }

void AddAccountCtrl::Paint(kit::Draw& w) {
    if (!border.IsEmpty()) kit::ChPaint(w, kBorderRect, kit::Value(border));
}

void AddAccountCtrl::ReloadAccounts() {
    if (accounts) accounts->Reload();  // other lobby processes may have changed the store
    nameBox.ClearList();
    deleteButton.Hide();
    if (!accounts || accounts->accounts.empty()) {
        ApplyAccount(BlankAccount(true, true));
        return;
    }
    for (const tavlin::Account& a : accounts->accounts) nameBox.AddList(kit::String(a.name));
}

void AddAccountCtrl::OpenForAdd(int n) {
    slot = n;
    ReloadAccounts();
    adding = true;
    Show();
    nameBox.SetText(kit::String());
}

void AddAccountCtrl::OpenForEdit(const std::string& name, int n, const std::string& password) {
    slot = n;
    ReloadAccounts();
    keptPassword = password;
    adding = false;
    Show();
    nameBox.SetText(kit::String(name));
}

void AddAccountCtrl::OnNameChanged(const kit::String& text) {
    deleteButton.Hide();
    if (!text.empty() && accounts) {
        if (const tavlin::Account* a = accounts->Find(std::string(text))) {
            deleteButton.Show();
            ApplyAccount(*a);
            return;
        }
    }
    ApplyAccount(BlankAccount(true, true));
}

void AddAccountCtrl::ApplyAccount(const tavlin::Account& a) {
    std::string password = a.passwd;
    if (!adding && password.empty()) password = keptPassword;
    passwordBox.SetText(kit::String(password));
    ShowHeadImage(a.name);
}

void AddAccountCtrl::ShowHeadImage(const std::string& name) {
    kit::Image picture;
    if (LoadAccountPicture(name, picture)) headPicture.SetImage(picture);
    else headPicture.SetImage(skin::AppImgs::portrait_main());
    headPicture.mode = ctrls::AsyncImageCtrl::PORTRAIT;
    headPicture.Relayout();
}

void AddAccountCtrl::OnAdd() {
    if (!IsEnabled()) return;
    std::string name = TrimAccountName(nameBox.GetText().ToString());
    if (name.empty()) {
        hint.Hint(*this, nameBox, "输入澜星网帐号");
        return;
    }
    std::string password = passwordBox.GetText().ToString();
    if (password.empty()) {
        hint.Hint(*this, passwordBox, "输入密码");
        return;
    }
    tavlin::Account a;
    a.name = name;
    a.passwd = password;
    a.autologin = false;
    a.savepasswd = true;
    a.logintime = kit::Null;
    bool alreadyAdded = false;
    Ref self(this);
    WhenAccountChosen(slot, a, adding, alreadyAdded);
    if (!self) return;
    if (alreadyAdded) {
        LoginPrompt(this, "错误", skin::AppImgs::warn(), "[G1 [+75 [a50 您已经添加过这个帐号了。", "确定");
        return;
    }
    OnClose();
}

void AddAccountCtrl::OnClose() {
    hint.Close();
    Hide();
    WhenClose();
}

void AddAccountCtrl::OnDelete() {
    std::string name = nameBox.GetText().ToString();
    if (!ConfirmAndDeleteAccount(this, accounts, name)) return;
    nameBox.SetText(kit::String());
    passwordBox.SetText(kit::String());
    ReloadAccounts();
    WhenAccountDeleted(name);
}

}  // namespace lobby
