/*
 * Keeps a list of reminders, the index of the one shown and two timers, one turning pages and one
 * closing the window. Arrivals, paging and entering a game change the list or the index and then
 * redraw through ShowCurrent, which needs the index to lie inside a non-empty list. Entering a
 * game takes its reminder off the list, so Close dismisses just the ones left. The owner sets the
 * callbacks after construction; the constructor runs none of them.
 */
#include "lobby/reminderpopup/TipWindow.h"

#include <array>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "ctrls/prompt/PromptSkin.h"
#include "kit/richtext/RichText.h"
#include "sys/sound/SoundPlayer.h"

namespace lobby {
namespace {

// Separate ids let ArmClose restart the close timer without disturbing the page timer.
constexpr int kCloseId = 1;
constexpr int kPageId = 2;
constexpr char kDefaultTip[] = "您设置的定时提醒已到。";
constexpr char kSongTi[] = "宋体";

// Characters that stand for themselves in the pop-up's markup.
std::array<bool, 256> MakeEscapeTable() {
    // Starts all false and the loop stops at 128, so the bytes of UTF-8 Chinese text stay
    // unmarked.
    std::array<bool, 256> marked{};
    const std::string plain = ".,;!?%()/<># ";
    for (int c = 0; c < 128; ++c) {
        bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        marked[c] = !alnum && plain.find(char(c)) == std::string::npos;
    }
    return marked;
}

}  // namespace

std::string EscapeTipText(const std::string& text) {
    static const std::array<bool, 256> marked = MakeEscapeTable();
    std::string out;
    // Worst case: every byte gets a backtick.
    out.reserve(text.size() * 2);
    for (char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xE4 is negative; the cast makes it index
        // 228.
        if (marked[static_cast<unsigned char>(c)]) out += '`';
        out += c;
    }
    return out;
}

std::string AlertSoundPath() { return qvbase::Config::Instance().Read(qvbase::kRunBin) + "/sounds/alert.wav"; }

TipWindow::TipWindow(int appId, const kit::String& iconUrl, const kit::String& appName, const kit::String& dueText,
                     const kit::String& tip, const kit::String& timeText) {
    ctrls::BindFrameWindow(*this, "window_tip");
    TopMost(true);
    ToolWindow();
    MaximizeBox(false);
    MinimizeBox(false);
    Sizeable(false);
    ActivateOnOpen(false);
    SetCaption("定时提醒");
    Title("定时提醒");
    Build();
    // Played here and not in AddReminder, so further pages arrive silently.
    if (qvbase::Config::Instance().Read(qvbase::kTimeRemindOn)) sys::GetSoundPlayer().PlayFile(AlertSoundPath());
    entries.push_back({appId, iconUrl, appName, dueText, tip, timeText});
    current = 0;
    ArmClose();
    // The negative delay makes the timer repeat. It may go on running at the last page, where
    // ShowNext(false) does nothing.
    SetTimeCallback(-kPageMs, [this] { ShowNext(false); }, kPageId);
    ShowCurrent();
}

TipWindow::~TipWindow() {
    // Both timers capture this, and the window can be destroyed without having been closed.
    KillTimeCallback(kCloseId);
    KillTimeCallback(kPageId);
}

void TipWindow::Build() {
    SetRect(0, 0, kWidth, kHeight);
    Add(icon.LeftPos(12, 16).TopPos(48, 16));
    icon.mode = 0;
    Add(name.LeftPos(36, 146).TopPos(48, 16));
    name.SetFont(kit::StdFont().Bold().Height(14)).SetInk(kit::Color(0, 94, 172));
    Add(enter.RightPos(15, 70).TopPos(48, 23));
    ctrls::BindButton(enter, "timejoin_button");
    enter.SetLabel("进入游戏");
    enter.WhenAction = [this] { OnJoin(); };
    Add(text.HSizePos(36, 16).VSizePos(84, 32));
    Add(previous.RightPos(103, 5).BottomPos(6, 11));
    ctrls::BindButton(previous, "prev_button");
    previous.WhenAction = [this] { ShowPrevious(); };
    Add(next.RightPos(93, 5).BottomPos(6, 11));
    ctrls::BindButton(next, "next_button");
    next.WhenAction = [this] { ShowNext(false); };
    // Width 0 is a placeholder: ShowCurrent sets the measured width, and the right edge stays 121
    // from the window's.
    Add(pageText.RightPos(121, 0).BottomPos(4, 14));
    pageText.SetFont(kit::Font().FaceName(kSongTi).Bold()).SetInk(kit::Color(0, 45, 116));
    Add(timeText.RightPos(10, 70).BottomPos(4, 14));
    timeText.SetFont(kit::Font().FaceName(kSongTi)).SetInk(kit::Color(133, 133, 133));
    previous.Hide();
    next.Hide();
    pageText.Hide();
}

// Replaces the pending close instead of adding one: reminders at 0 s and 2 s give a single close
// at 42 s.
void TipWindow::ArmClose() { KillSetTimeCallback(kCloseMs, [this] { Close(); }, kCloseId); }

void TipWindow::AddReminder(int appId, const kit::String& iconUrl, const kit::String& appName,
                            const kit::String& dueText, const kit::String& tip, const kit::String& timeText) {
    // The index stays, so the user keeps the page being read; only the total grows, say from 1/2
    // to 1/3.
    entries.push_back({appId, iconUrl, appName, dueText, tip, timeText});
    ArmClose();
    ShowCurrent();
}

void TipWindow::ShowCurrent() {
    if (entries.empty()) return;
    const Entry& e = entries[current];
    icon.SetUrl(e.iconUrl);
    name.SetText(e.appName);
    std::string shown = e.tip.IsEmpty() ? std::string(kDefaultTip) : std::string(e.tip);
    // The final bracket ends the formatted group. Without the escaping, a bracket in the
    // reminder's own text could end it early.
    text.SetQTF("[*+84!宋体!@(61.61.61) " + EscapeTipText(shown) + "]", kit::GetRichTextStdScreenZoom());
    timeText.SetText(e.timeText);
    bool paging = entries.size() >= 2;
    if (paging) {
        std::string page = std::to_string(current + 1) + "/" + std::to_string(entries.size());
        pageText.SetText(page.c_str());
        pageText.RightPos(121, kit::GetTextSize(page.c_str(), pageText.GetFont()).cx);
    }
    previous.Show(paging);
    next.Show(paging);
    pageText.Show(paging);
}

void TipWindow::OnJoin() {
    if (entries.empty()) return;
    // Must come before ShowNext(true), which erases this entry and may close the window.
    WhenJoin(entries[current].appId);
    ShowNext(true);
}

void TipWindow::ShowPrevious() {
    if (current == 0) return;
    --current;
    ShowCurrent();
}

void TipWindow::ShowNext(bool remove) {
    if (entries.empty()) return;
    if (!remove) {
        if (current + 1 >= int(entries.size())) return;
        ++current;
        ShowCurrent();
        return;
    }
    // The following entry slides into the same index: entering page 2 of 3 leaves the index at 1
    // and shows the former third as 2/2.
    entries.erase(entries.begin() + current);
    if (entries.empty()) {
        Close();
        return;
    }
    // The removed one was the last: the new last is shown, one page back.
    if (current >= int(entries.size())) current = int(entries.size()) - 1;
    ShowCurrent();
}

void TipWindow::Close() {
    if (closed) return;
    // Set before the callbacks run, so a Close called from one of them returns at once.
    closed = true;
    KillTimeCallback(kCloseId);
    KillTimeCallback(kPageId);
    // The loop walks a local list, so a callback that reaches this window cannot disturb it.
    std::vector<Entry> left = std::move(entries);
    entries.clear();
    for (const Entry& e : left) WhenDismiss(e.appId, true);
    ctrls::NcWindow::Close();
    // Stays last: the owner may give up the window here, so no member is touched afterwards.
    WhenClose();
}

}  // namespace lobby
