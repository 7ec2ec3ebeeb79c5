#include "lobby/login/MultiAccountEditorCtrl.h"

#include "ctrls/config/skin/ConfigSkin.h"
#include "kit/core/App.h"
#include "lobby/login/AccountFields.h"
#include "lobby/login/LoginPrompt.h"
#include "lobby/store/DataManager.h"
#include "login/accounts/AccountManager.h"
#include "skin/binding/SkinBinding.h"
#include "skin/controls/KitControls.h"
#include "skin/loader/ImageLists.h"
#include "skin/loader/SkinDataLoader.h"
#include "sys/log/Logging.h"
#include "sys/process/Spawn.h"

namespace lobby {

namespace {

constexpr int kSlotSize = 85;
const kit::Color kAddInk(128, 128, 128);

std::string LowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

bool StartFurtherLobby(const std::string& name, int seq) {
    std::vector<std::string> argv = MultiLoginArguments(kit::GetExeDirFile("lobby"), name, seq);
    if (sys::SpawnProcess(argv)) return true;
    LOG(LS_WARNING) << "multi-account start of process " << seq << " failed";
    return false;
}

}  // namespace

void AsyncImageCtrlWithClick::MouseEnter(kit::Point p, kit::dword keyflags) {
    ctrls::AsyncImageCtrl::MouseEnter(p, keyflags);
    WhenMouseEnter();
}

void AsyncImageCtrlWithClick::MouseLeave() {
    ctrls::AsyncImageCtrl::MouseLeave();
    WhenMouseLeave();
}

std::vector<std::string> MultiLoginArguments(const std::string& program, const std::string& name, int seq) {
    return {program, "/multilogin", "/name=" + name, "/seq=" + std::to_string(seq)};
}

MultiAccountEditorCtrl::MultiAccountEditorCtrl(AccountManager* accounts) : addPanel(accounts), accounts(accounts) {
    Transparent();
    BackPaint(FULLBACKPAINT);
    startProcess = StartFurtherLobby;

    Add(singleButton.LeftPos(12, 79).BottomPos(8, 27));
    singleButton.SetLabel("单帐号");
    Add(guestButton.LeftPos(181, 78).BottomPos(8, 27));
    guestButton.SetLabel("游客登录");
    guestButton.Tip("免费体验");
    Add(loginButton.RightPos(12, 79).BottomPos(8, 27));
    loginButton.SetLabel("登录");
    for (kit::Button* b : {&singleButton, &guestButton, &loginButton}) skin::BindSkin<kit::Button>(*b, "cfgwnd_button");

    Add(addPicture);
    addPicture.Tip("添加帐号");
    addPicture.mode = ctrls::AsyncImageCtrl::PORTRAIT;
    Add(addLabel);
    addLabel.SetText(kit::String("点击添加帐号"));
    addLabel.alignment = ctrls::SmartLabel::ALIGN_CENTER;
    addLabel.ink = kAddInk;
    for (int i = 0; i < kSlots; ++i) {
        Add(slotPictures[i]);
        slotPictures[i].SetDisplaySize(kit::Size(kSlotSize, kSlotSize));
        slotPictures[i].Tip("点击修改此帐号");
        skin::BindSkin<ctrls::Option>(slotPictures[i].check, "OptionEx");
        skin::BindSkin<kit::Button>(slotPictures[i].del, "login_deleteaccount");
        slotPictures[i].WhenClick = [this, i] { OpenAddPanel(i); };
        slotPictures[i].WhenDelete = [this, i] { RemoveSlot(i); };
        Add(slotLabels[i]);
        slotLabels[i].alignment = ctrls::SmartLabel::ALIGN_CENTER;
    }
    addPanel.Hide();

    loginButton.WhenAction = [this] { OnLogin(); };
    guestButton.WhenAction = [this] { WhenGuest(); };
    singleButton.WhenAction = [this] { WhenSingleAccount(); };
    addPicture.WhenClick = [this] { OpenAddPanel(-1); };
    addPicture.WhenMouseEnter = [this] { SetAddPicture(true); };
    addPicture.WhenMouseLeave = [this] { SetAddPicture(false); };
    addPanel.WhenAccountChosen = [this](int n, tavlin::Account a, bool adding, bool& already) {
        OnAccountChosen(n, a, adding, already);
    };
    addPanel.WhenAccountDeleted = [this](std::string name) { OnAccountDeleted(name); };
    addPanel.WhenClose = [this] {
        EnableButtons(true);
        WhenAddPanelClosed();
    };

    LoadSlots();
    LayoutSlots();
}

MultiAccountEditorCtrl::~MultiAccountEditorCtrl() = default;

void MultiAccountEditorCtrl::LoadSlots() {
    count = 0;
    DataManager store(kSharedStore);
    // A store never written holds no slots; it is made by the first save.
    if (!store.Exists() || !PrepareSharedStore(store)) return;
    std::vector<MultiAccountEntry> rows;
    store.LoadMultiAccounts(rows);
    for (const MultiAccountEntry& row : rows) {
        if (count == kSlots) break;
        tavlin::Account a;
        a.name = row.jid;
        a.passwd = row.pwd;
        a.savepasswd = true;
        a.autologin = false;
        if (accounts)
            if (const tavlin::Account* saved = accounts->Find(row.jid)) a.autologin = saved->autologin;
        slots[count] = a;
        slotPictures[count].SetChecked(row.selected);
        slotLabels[count].Tip(kit::String(row.nickname));
        slotLabels[count].SetText(kit::String(row.nickname));
        ++count;
    }
}

void MultiAccountEditorCtrl::SaveSlots() {
    std::vector<MultiAccountEntry> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(MultiAccountEntry{slots[i].name, slots[i].name, slots[i].passwd, slotPictures[i].IsChecked()});
    DataManager store(kSharedStore);
    if (PrepareSharedStore(store)) store.SaveMultiAccounts(rows);
}

void MultiAccountEditorCtrl::LayoutSlots() {
    static const int pictureLeft[kSlots + 1][kSlots] = {{0, 0, 0}, {135, 0, 0}, {35, 135, 0}, {35, 135, 235}};
    static const int labelLeft[kSlots + 1][kSlots] = {{0, 0, 0}, {135, 0, 0}, {30, 130, 0}, {30, 130, 230}};
    int labelWidth = count == 1 ? 85 : 95;
    for (int i = 0; i < kSlots; ++i) {
        bool filled = i < count;
        slotPictures[i].Show(filled);
        slotLabels[i].Show(filled);
        if (!filled) continue;
        slotPictures[i].LeftPos(pictureLeft[count][i], kSlotSize).TopPos(100, kSlotSize);
        slotLabels[i].LeftPos(labelLeft[count][i], labelWidth).TopPos(185, 20);
        ShowSlot(i);
    }
    addLabel.Show(count == 0);
    addLabel.LeftPos(137, 84).TopPos(189, 20);
    addPicture.Show(count < kSlots);
    if (count == 0) {
        addPicture.LeftPos(137, 84).TopPos(100, 84);
        addPicture.SetImageSize(84, 84);
    } else {
        addPicture.LeftPos(count == 1 ? 224 : 235, 59).TopPos(113, 59);
        addPicture.SetImageSize(59, 59);
    }
    SetAddPicture(false);
}

void MultiAccountEditorCtrl::SetAddPicture(bool hover) {
    const char* name = count == 0 ? (hover ? "multiacc_bigon" : "multiacc_bigleave")
                                  : (hover ? "multiacc_smallon" : "multiacc_smallleave");
    addPicture.SetImage(skin::GetSkinLoader()->GetImage(name));
}

void MultiAccountEditorCtrl::ShowSlot(int i) {
    DataManager store(kSharedStore);
    kit::Image picture;
    if (!store.GetAccountInfo(slots[i].name, picture)) picture = skin::AppImgs::portrait_main();
    slotPictures[i].SetImage(picture);
    slotPictures[i].SetHoverImage(skin::AppImgs::feed3());
    std::string nickname = store.GetNickname(slots[i].name);
    kit::String label(nickname.empty() ? slots[i].name : nickname);
    slotLabels[i].SetText(label);
    slotLabels[i].Tip(label);
}

void MultiAccountEditorCtrl::EnableButtons(bool on) {
    for (kit::Button* b : {&singleButton, &guestButton, &loginButton}) b->Enable(on);
}

void MultiAccountEditorCtrl::OpenAddPanel(int slotIndex) {
    EnableButtons(false);
    if (addPanel.GetParent() != this) Add(addPanel);
    addPanel.LeftPos(0, 800).TopPos(0, 600);
    NoWantFocus();
    if (slotIndex < 0 || slotIndex >= count) addPanel.OpenForAdd(count);
    else addPanel.OpenForEdit(slots[slotIndex].name, slotIndex, slots[slotIndex].passwd);
}

void MultiAccountEditorCtrl::OnAccountChosen(int n, tavlin::Account account, bool, bool& alreadyAdded) {
    std::string folded = LowerAscii(account.name);
    for (int i = 0; i < count; ++i)
        if (i != n && LowerAscii(slots[i].name) == folded) {
            alreadyAdded = true;
            return;
        }
    if (n < count) {
        slots[n] = account;
    } else if (n == count && count < kSlots) {
        slots[count] = account;
        slotPictures[count].SetChecked(true);
        ++count;
    }
    LayoutSlots();
    SaveSlots();
}

void MultiAccountEditorCtrl::OnAccountDeleted(std::string name) {
    for (int i = 0; i < count; ++i)
        if (slots[i].name == name) {
            RemoveSlot(i);
            OpenAddPanel(-1);
            return;
        }
}

void MultiAccountEditorCtrl::RemoveSlot(int i) {
    if (i < 0 || i >= count) return;
    for (int k = i; k + 1 < count; ++k) {
        slots[k] = slots[k + 1];
        slotPictures[k].SetChecked(slotPictures[k + 1].IsChecked());
        slotLabels[k].SetText(slotLabels[k + 1].text.ToString());
    }
    --count;
    slots[count] = tavlin::Account();
    slotPictures[count].SetChecked(false);
    LayoutSlots();
    SaveSlots();
}

void MultiAccountEditorCtrl::OnLogin() {
    SaveSlots();
    int ticked = 0;
    for (int i = 0; i < count; ++i) {
        if (!slotPictures[i].IsChecked()) continue;
        if (ticked == 0) {
            tavlin::Account first = slots[i];
            WhenLogin(first);
        } else if (startProcess) {
            startProcess(slots[i].name, ticked);
        }
        ++ticked;
    }
    if (ticked == 0)
        LoginPrompt(this, "错误", skin::AppImgs::warn(), "[G1 [+75 [a50 至少要选择一个帐号才可以登录。", "确定");
}

}  // namespace lobby
