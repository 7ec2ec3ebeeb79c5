/*
 * Builds the settings window around its two pages and decides when their values are kept. Apply's
 * enabled state doubles as the mark for unsaved changes: a change on either page sets it, loading
 * and applying clear it. Saving has two steps, pages to settings in memory and settings to file;
 * OK does both, Apply only the first. Cancel and the close box share one question about unsaved
 * changes.
 */
#include "lobby/settings/ConfigWindow.h"

#include "base/config/Config.h"
#include "ctrls/prompt/Prompt.h"
#include "ctrls/prompt/PromptSkin.h"
#include "ctrls/tabs/skin/TabsSkin.h"
#include "lobby/settings/ConfigRes.h"
#include "skin/binding/SkinBinding.h"
#include "skin/controls/KitControls.h"

namespace lobby {
namespace {

// right is the gap to the window's right edge. With buttons 75 wide and 8 apart, the callers'
// offsets are 8, 8 + 75 + 8 = 91 and 91 + 75 + 8 = 174.
void BottomButton(ConfigWindow& w, kit::Button& b, const char* label, const char* node, int right) {
    w.Add(b.RightPos(right, 75).BottomPos(8, 20));
    ctrls::BindButton(b, node);
    b.SetLabel(label);
}

}  // namespace

ConfigWindow::ConfigWindow() {
    ctrls::BindFrameWindow(*this, "window_config");
    TopMost(true);
    ToolWindow();
    SetCaption("系统设置");
    Title("系统设置");
    SetRect(0, 0, kWidth, kHeight);
    Add(tabs.HSizePos(10, 10).VSizePos(25, 53));
    skin::BindSkin<ctrls::TabsCtrl>(tabs, "config_tabs");
    struct Page {
        kit::Ctrl& pane;
        const char* label;
        const char* image;
    } pages[] = {{configPanel, "系统设置\t", "config"}, {audioPanel, "声音热键\t", "sound"}};
    for (const Page& p : pages) {
        ctrls::TabsBase::Tab& tab = tabs.AddTab();
        tab.SetPane(p.pane);
        ctrls::BindButton(tab, "tab_item_button");
        tab.SetLabel(p.label);
        tab.SetImage(ConfigRes::Get(p.image));
    }
    BottomButton(*this, okButton, "确定", "cfgwnd_button", 174);
    BottomButton(*this, cancelButton, "取消", "cfgwnd_button", 91);
    BottomButton(*this, applyButton, "应用", "cfgwnd_configwndapply_button", 8);
    applyButton.Disable();
    // Connected before the pages load, so loading may enable Apply; the Disable after both loads
    // takes that back.
    configPanel.WhenChange << [this] { applyButton.Enable(); };
    audioPanel.WhenChange << [this] { applyButton.Enable(); };
    okButton.WhenAction = [this] { OnOk(); };
    applyButton.WhenAction = [this] { OnApply(); };
    cancelButton.WhenAction = [this] { OnCancel(); };
    // Set here first, so that the deletion OpenFromMenu appends with << runs after the question.
    WhenClose = [this] { AskSaveAndClose(); };
    askSave = [this] {
        // Only result 1, the first button, means save; whatever else the prompt returns counts as
        // no.
        return ctrls::Prompt(this, "保存设置", ConfigRes::Get("warn"), "您已对配置做了修改，是否保存？", "是(&Y)",
                             "否(&N)") == 1;
    };
    configPanel.Load();
    audioPanel.Load();
    applyButton.Disable();
    tabs.SetActive(0);
}

ConfigWindow::~ConfigWindow() = default;

ConfigWindow* ConfigWindow::OpenFromMenu(kit::Ptr<ConfigWindow>& held) {
    if (held) {
        held->Close();
        held->DeleteLater();
    }
    auto* w = new ConfigWindow;
    held = w;
    w->WhenClose << [w] { w->DeleteLater(); };
    w->SetRect(0, 0, kWidth, kHeight);
    w->CenterScreen();
    w->Open();
    return w;
}

void ConfigWindow::SaveAll() {
    configPanel.Save();
    audioPanel.Save();
}

void ConfigWindow::SaveFile() {
    // A failed write is only reported: the callers close the window all the same.
    if (!qvbase::Config::Instance().Flush() && whenSaveFailed) whenSaveFailed();
}

void ConfigWindow::OnOk() {
    SaveAll();
    SaveFile();
    Close();
}

// The file is not written here. With Apply disabled again, a later Cancel asks nothing.
void ConfigWindow::OnApply() {
    SaveAll();
    applyButton.Disable();
}

// The question's loop may take the window down (a quit, a logout): then nothing is saved.
void ConfigWindow::AskSaveAndClose() {
    // Tells after the question whether this window still exists; once it is false, no member may
    // be touched.
    Ref self(this);
    const bool save = HasUnsavedChanges() && askSave && askSave();
    if (!self) return;
    if (save) {
        SaveAll();
        SaveFile();
    }
    Close();
}

// The window goes once the event loop is back: this runs inside its own button.
void ConfigWindow::OnCancel() {
    AskSaveAndClose();
    DeleteLater();
}

}  // namespace lobby
