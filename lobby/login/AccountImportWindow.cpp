/*
 * Runs a three-page wizard that exports the saved accounts to a file or imports them from one. The
 * pages report their navigation through When callbacks, and the window answers by showing one page
 * and hiding the other two. The way leads from the choice page to the location page and on to
 * Transfer(), which checks the input, keeps path and password in the window and ends on the result
 * page, in a prompt or back on the location page. The choice stays in the first page and is read
 * again at each step: 0 exports, 1 imports.
 */
#include "lobby/login/AccountImportWindow.h"

#include <filesystem>

#include "ctrls/config/skin/ConfigSkin.h"
#include "ctrls/prompt/PromptSkin.h"
#include "kit/ctrl/FileDialog.h"
#include "kit/shell/LaunchUrl.h"
#include "lobby/login/LoginPrompt.h"
#include "skin/binding/SkinBinding.h"
#include "skin/colorize/Colorize.h"
#include "skin/controls/KitControls.h"
#include "skin/loader/ImageLists.h"

namespace lobby {

namespace {

const kit::Color kRed(255, 0, 0);
constexpr int kPasswordChars = 6;
constexpr char kTooShortHint[] = "格式错误，不足六位";
constexpr char kMismatch[] = "两次输入密码不一致";

void Place(kit::Ctrl& parent, kit::Ctrl& c, int left, int width, int top, int height) {
    parent.Add(c.LeftPos(left, width).TopPos(top, height));
}

// right is the distance from the parent's right edge. With a width of 75, the offsets 11, 89 and
// 167 used by the pages put up to three buttons side by side with gaps of 3.
void PlaceButton(kit::Ctrl& parent, kit::Button& b, const char* label, int right) {
    parent.Add(b.RightPos(right, 75).BottomPos(3, 20));
    b.SetLabel(label);
    skin::BindSkin<kit::Button>(b, "cfgwnd_button");
}

// The file dialog with the one "*.lob" filter; a saved name without an extension gets ".lob".
bool ChooseLobFile(bool save, std::string& chosen) {
    kit::FileDialogOptions options;
    options.save = save;
    options.title = save ? "导出帐号信息" : "导入帐号信息";
    options.filterName = "*.lob";
    options.filterPattern = "*.lob";
    kit::String path;
    if (!kit::RunFileDialog(options, path)) return false;
    chosen = path;
    // "a" becomes "a.lob" and "a.txt" stays. A file chosen for import is taken as it is, since an
    // added suffix would name a different file.
    if (save && std::filesystem::path(chosen).extension().empty()) chosen += ".lob";
    return true;
}

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10: "é1" has
// three bytes and gives 2.
size_t CharacterCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

std::string ShortenPath(const std::string& path, size_t limit, size_t max) {
    if (path.size() <= limit) return path;
    // Steps back from byte max while the byte there continues a character, so none is split: with
    // a three-byte character at bytes 9 to 11 and max 10, cut ends at 9 and the character is
    // dropped whole. max must not exceed the path's length, so keep it no larger than limit.
    size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(path[cut]) & 0xC0) == 0x80) --cut;
    return path.substr(0, cut) + "...";
}

void LabelImage::Paint(kit::Draw& w) {
    const kit::Image& img = GetImage();
    if (img.IsEmpty()) return;
    // Left-aligned and centred vertically: a 16 pixel image in a 20 pixel control starts at 2.
    w.DrawImage(0, (GetSize().cy - img.GetHeight()) / 2, img);
}

void LabelImage::Layout() {
    if (!GetImage().IsEmpty()) SetImage(skin::Colorize(GetImage()));
    Refresh();
}

AccountSelPanel::AccountSelPanel() {
    Place(*this, label, 31, 200, 16, 20);
    label.SetText("导出/导入帐号密码信息");
    Place(*this, choice, 31, 200, 66, 100);
    choice.Add(0, "导出帐号信息");
    choice.Add(1, "导入帐号信息");
    skin::BindSkin<kit::Switch>(choice, "account_switch");
    PlaceButton(*this, nextButton, "下一步", 89);
    PlaceButton(*this, cancelButton, "取消", 11);
    nextButton.WhenAction = [this] { OnNext(); };
    cancelButton.WhenAction = [this] { WhenCancel(); };
}

int AccountSelPanel::GetChoice() const {
    kit::Value v = choice.GetData();
    // No selection counts as import, as does any value but 0, so callers get exactly 0 or 1.
    return v.IsNullInstance() ? 1 : (v.ToInt() == 0 ? 0 : 1);
}

AccountLocationPanel::AccountLocationPanel() {
    // Browse() calls through this member instead of the function, so the dialog can be replaced.
    chooseFile = ChooseLobFile;
    Place(*this, locationLabel, 31, 200, 16, 20);
    Place(*this, path, 31, 202, 38, 20);
    skin::BindSkin<kit::EditString>(path, "input_edit");
    Add(browseButton.RightPos(22, 75).TopPos(38, 20));
    browseButton.SetLabel("浏览");
    skin::BindSkin<kit::Button>(browseButton, "cfgwnd_button");
    Place(*this, hintLabel, 31, 365, 63, 20);
    Place(*this, passwordLabel, 32, 60, 99, 20);
    Place(*this, password, 92, 100, 99, 20);
    password.Password();
    password.MaxChars(kPasswordChars);
    skin::BindSkin<kit::EditString>(password, "input_edit");
    Place(*this, passwordMessage, 198, 200, 99, 20);
    Place(*this, confirmLabel, 32, 60, 135, 20);
    confirmLabel.SetText("确认密码：");
    Place(*this, confirm, 92, 100, 135, 20);
    confirm.Password();
    confirm.MaxChars(kPasswordChars);
    skin::BindSkin<kit::EditString>(confirm, "input_edit");
    Place(*this, confirmMessage, 198, 200, 135, 20);
    PlaceButton(*this, nextButton, "下一步", 89);
    // Browse() enables it once a file is chosen; typing in the path field has no handler here.
    nextButton.Disable();
    PlaceButton(*this, cancelButton, "取消", 11);
    PlaceButton(*this, backButton, "上一步", 167);

    browseButton.WhenAction = [this] { Browse(); };
    password.WhenAction = [this] { OnPasswordEdit(); };
    confirm.WhenAction = [this] { OnConfirmEdit(); };
    nextButton.WhenAction = [this] { WhenNext(); };
    cancelButton.WhenAction = [this] { WhenCancel(); };
    backButton.WhenAction = [this] { WhenBack(); };
}

void AccountLocationPanel::SetPrompts(const char* location, const char* hintText) {
    locationLabel.SetText(location);
    hintLabel.SetText(hintText);
    // Drops a warning left from an earlier visit to the page.
    passwordMessage.SetText("");
}

void AccountLocationPanel::SetPasswordMessage(const char* text, kit::Color ink) {
    passwordMessage.SetText(text);
    passwordMessage.SetInk(ink);
}

void AccountLocationPanel::SetConfirmMessage(const char* text, kit::Color ink) {
    confirmMessage.SetText(text);
    confirmMessage.SetInk(ink);
}

void AccountLocationPanel::Browse() {
    std::string chosen;
    // Mode 0 is export and asks for a save dialog. Cancelling leaves the path and the button as
    // they were.
    if (!chooseFile || !chooseFile(mode == 0, chosen)) return;
    path.SetText(kit::String(chosen));
    nextButton.Enable();
    // An import does not touch the path kept from the last export.
    if (mode == 0) keptPath = chosen;
}

// The hints follow the mouse over the child controls: a press in a password field shows its prompt
// and clears the message of the other field, and leaving a child checks what has been typed. The
// base class gets the event last, whichever branch ran.
void AccountLocationPanel::ChildMouseEvent(kit::Ctrl* child, int event, kit::Point p, int zdelta,
                                           kit::dword keyflags) {
    if (event == LEFTDOWN) {
        if (child == &confirm) SetConfirmMessage("请再次输入设置密码", kit::Black());
        else SetConfirmMessage("", kit::Black());
        if (child == &password) SetPasswordMessage("6个字符（区分大小写）", kit::Black());
        else SetPasswordMessage("", kit::Black());
    } else if (event == MOUSELEAVE) {
        size_t chars = CharacterCount(GetPassword());
        // An empty password raises no hint, as it is optional for export; 1 to 5 characters do.
        // The comparison with the confirm field waits until the password is no longer too short
        // and something has been typed there.
        if (chars >= 1 && chars < size_t(kPasswordChars)) {
            SetPasswordMessage(kTooShortHint, kRed);
        } else {
            SetPasswordMessage("", kit::Black());
            if (!GetConfirm().empty()) {
                if (GetConfirm() != GetPassword()) SetConfirmMessage(kMismatch, kRed);
                else SetConfirmMessage("", kit::Black());
            }
        }
    }
    ctrls::ConfigContainer<kit::ParentCtrl>::ChildMouseEvent(child, event, p, zdelta, keyflags);
}

void AccountLocationPanel::OnPasswordEdit() {
    // The shown text serves as the state, so the hint must be set and compared through the same
    // constant. The prompt shown on a press has another text and stays while the user types.
    if (passwordMessage.GetText() == kTooShortHint) SetPasswordMessage("", kit::Black());
}

void AccountLocationPanel::OnConfirmEdit() {
    // Only clears the message. A mismatch is not reported here, because a half-typed confirmation
    // differs from the password at nearly every key.
    if (GetConfirm() == GetPassword()) SetConfirmMessage("", kit::Black());
}

AccountInfoPanel::AccountInfoPanel() {
    Place(*this, info, 78, 300, 21, 140);
    PlaceButton(*this, leftButton, "完成", 11);
    PlaceButton(*this, rightButton, "打开文件夹", 89);
    // ShowResult() brings it back for a successful export alone.
    rightButton.Hide();
    leftButton.WhenAction = [this] { OnLeftButton(); };
    rightButton.WhenAction = [this] { OnRightButton(); };
}

void AccountInfoPanel::OnLeftButton() {
    // The label selects the action: ShowResult() sets "完成" to close the window or "确定" to return
    // to the location page. A new label needs its own branch here, or the button does nothing.
    if (leftButton.GetLabel() == "完成") WhenDone();
    else if (leftButton.GetLabel() == "确定") WhenBack();
}

void AccountInfoPanel::OnRightButton() {
    if (rightButton.GetLabel() == "打开文件夹") WhenOpenFolder();
}

AccountImportWindow::AccountImportWindow(AccountManager* accounts) : transfer(accounts) {
    ctrls::BindFrameWindow(*this, "window_account");
    SetCaption("帐号信息导入/导出");
    Title("帐号信息导入/导出");
    TopMost(true);
    ToolWindow();
    MaximizeBox(false);
    MinimizeBox(false);
    SetRect(kit::RectC(0, 0, kWidth, kHeight));
    // The pages share one rectangle, so just one may be visible at a time; the choice page is the
    // one left showing.
    for (kit::Ctrl* page : std::initializer_list<kit::Ctrl*>{&selPanel, &locationPanel, &infoPanel})
        Add(page->LeftPos(0, kWidth).TopPos(30, 202));
    locationPanel.Hide();
    infoPanel.Hide();

    selPanel.WhenNext = [this] { ShowLocationPage(); };
    selPanel.WhenCancel = [this] { CloseWindow(); };
    locationPanel.WhenNext = [this] { Transfer(); };
    locationPanel.WhenCancel = [this] { CloseWindow(); };
    locationPanel.WhenBack = [this] { ShowChoicePage(); };
    infoPanel.WhenDone = [this] { CloseWindow(); };
    infoPanel.WhenBack = [this] { ShowLocationPage(); };
    infoPanel.WhenOpenFolder = [this] { OpenFolder(); };
}

AccountImportWindow::~AccountImportWindow() = default;

// The window's close handling (the opener chains its own handler behind it).
void AccountImportWindow::CloseWindow() { WhenClose(); }

void AccountImportWindow::ShowLocationPage() {
    AccountLocationPanel& page = locationPanel;
    // Taken afresh on each entry, so that the prompts, the confirm row and the kind of file dialog
    // agree with the current choice.
    page.mode = selPanel.GetChoice();
    bool exporting = page.mode == 0;
    if (exporting) page.SetPrompts("请选择导出文件位置", "密码（非必填，建议填写防止帐号信息被盗用。）");
    else page.SetPrompts("请选择导入文件位置", "密码（请输入导出时设置的密码）");
    for (kit::Ctrl* c : std::initializer_list<kit::Ctrl*>{&page.confirmLabel, &page.confirm, &page.confirmMessage})
        c->Show(exporting);
    page.passwordLabel.SetText(exporting ? "设置密码：" : "输入密码：");
    selPanel.Hide();
    infoPanel.Hide();
    page.Show();
    // Needed when Transfer() comes here after hiding the whole window for its overwrite question.
    Show();
}

void AccountImportWindow::ShowChoicePage() {
    locationPanel.Hide();
    infoPanel.Hide();
    selPanel.Show();
}

void AccountImportWindow::ShowResult(const std::string& text, const char* leftLabel, bool folderButton) {
    infoPanel.SetInfo(text);
    infoPanel.leftButton.SetLabel(leftLabel);
    infoPanel.rightButton.Show(folderButton);
    selPanel.Hide();
    locationPanel.Hide();
    infoPanel.Show();
}

void AccountImportWindow::ImportFailed(int code) {
    // Leaves the current page in place, so the user can try another password or file.
    LoginPrompt(this, "导入失败", skin::AppImgs::warn(), code == AccountToDb::kReadFailed ? "密码错误。" : " 文件损坏。",
                "确定");
}

void AccountImportWindow::Transfer() {
    path = locationPanel.GetPath();
    password = locationPanel.GetPassword();
    // An empty password passes for both directions; a short one stops here before any file is
    // touched.
    if (!password.empty() && password.size() < size_t(kPasswordChars)) {
        locationPanel.SetPasswordMessage("密码不够六位", kRed);
        return;
    }
    locationPanel.SetPasswordMessage("", kit::Black());
    if (path.empty()) return;
    // The window can be destroyed while a prompt is open. self then tests false, and no member may
    // be used after that.
    kit::Ctrl::Ref self(this);
    if (selPanel.GetChoice() != 0) {
        // An import takes two calls. The first, with false, decides the way: kNoNameExists leads
        // straight to a second call with true, kNameExists asks the user before that call, and any
        // other code is shown as a failure.
        int r = transfer.Import(path, password, false);
        if (r == AccountToDb::kNoNameExists) {
            int r2 = transfer.Import(path, password, true);
            if (r2 == AccountToDb::kImported)
                ShowResult("      导入成功！\n\n已成功导入您的游戏帐号信息", "完成", false);
            else ImportFailed(r2);
        } else if (r == AccountToDb::kNameExists) {
            // The window is top-most and the prompt has no owner, so a window left visible could
            // cover the question.
            Hide();
            int answer = LoginPrompt(nullptr, "提示", skin::AppImgs::warn(),
                                     "导入文件中帐号信息与本地重复，&确定覆盖本地帐号信息吗？", "覆盖", "取消");
            if (!self) return;
            // Only 1, the "覆盖" button, overwrites; any other answer returns to the location page
            // with nothing replaced.
            if (answer == 1) ImportOverwrite();
            else ShowLocationPage();
            Show();
        } else {
            ImportFailed(r);
        }
        return;
    }
    // Compared for export alone: an import hides the confirm field, which may still hold text from
    // an earlier export.
    if (locationPanel.GetConfirm() != password) {
        locationPanel.SetConfirmMessage(kMismatch, kRed);
        return;
    }
    if (transfer.Export(path, password)) {
        ShowResult("        导出成功！\n\n已成功将您的帐号信息导出到以下位置\n\n" + ShortenPath(path), "完成", true);
        return;
    }
    LoginPrompt(this, "导出失败", skin::AppImgs::warn(), "帐号信息导出失败。", "确定");
    if (!self) return;
    // Back to the location page, where the path and password can be changed for another try.
    selPanel.Hide();
    locationPanel.Show();
    infoPanel.Hide();
}

// Works on the path and password stored by Transfer(), so it must run after that. On failure the
// "确定" label leads back to the location page through OnLeftButton().
void AccountImportWindow::ImportOverwrite() {
    if (transfer.Import(path, password, true) == AccountToDb::kImported)
        ShowResult("          导入成功！\n\n已成功导入您的游戏帐号信息", "完成", false);
    else ShowResult("          导入失败！\n\n      密码错或文件损坏", "确定", false);
    Show();
}

void AccountImportWindow::OpenFolder() {
    std::string kept = locationPanel.GetPathW();
    // For "/home/u/a.lob" this opens "/home/u". Without a kept path no folder opens, but the
    // window closes all the same.
    if (!kept.empty()) kit::OpenFolder(std::filesystem::path(kept).parent_path().string());
    CloseWindow();
}

}  // namespace lobby
