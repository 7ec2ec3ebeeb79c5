#pragma once
// The reminder text box with its suggestions: while the user types, a pop-up under the box lists
// the reminder texts used before that match (by Chinese characters or pinyin, as the game
// search matches game names); choosing one puts it into the box. Enter records the text in the
// history and tells the owner.
#include <memory>
#include <string>

#include "ctrls/ncwindow/AnimateNcWindow.h"
#include "ctrls/ncwindow/NcWindow.h"
#include "ctrls/text/KeyCallbackCtrl.h"
#include "ctrls/text/TimeAccumulator.h"
#include "kit/core/TimeCallback.h"
#include "lobby/reminders/RemindSearchEdit.h"
#include "lobby/reminders/RemindSearchList.h"
#include "sigslot/sigslot.h"

namespace lobby {

class DataManager;
class GameMatch;

// The suggestion pop-up: a list 2 pixels inside its edges, as high as its rows (80 to 400).
class RemindSearchWnd : public ctrls::TimeAccumulateUserEvent<ctrls::NcWindow> {
public:
    static constexpr int kMaxHeight = 400;
    static constexpr int kMinHeight = 80;
    static constexpr int kWatchMs = 30;

    RemindSearchWnd();
    ~RemindSearchWnd() override;

    kit::Image MouseEvent(int event, kit::Point p, int zdelta, kit::dword keyflags) override;
    void Close() override;

    // Opens (again) for owner: not activated, with a drop shadow, top-most; watches every 30 ms
    // that the owner keeps the focus or the pointer is over the pop-up, else closes.
    void PopUp(kit::Ctrl* owner);
    void AdjustSize();

    RemindSearchList list;

private:
    void Watch();

    kit::TimeCallback watcher;
    kit::Ctrl* owner = nullptr;
};

class RemindSearchPanel : public ctrls::NcWindowT<ctrls::AnimatePicButton>::ParentCtrl<kit::ParentCtrl>,
                          public sigslot::has_slots<sigslot::single_threaded> {
public:
    static constexpr int kUpdateDelayMs = 100;
    static constexpr int kMaxChars = 1000;

    RemindSearchPanel();
    ~RemindSearchPanel() override;

    void Paint(kit::Draw& w) override {}
    void ChildMouseEvent(kit::Ctrl* child, int event, kit::Point p, int zdelta, kit::dword keyflags) override;

    // The box's text (UTF-8); setting it runs no change action.
    std::string GetText() const;
    void SetText(const std::string& text);
    void Clear() { SetText(""); }
    void SetStore(DataManager* s);
    bool IsPopUpOpen() const { return popup.IsOpen(); }
    void ClosePopUp();

    // The filter of the suggestions: no text, or a box of blanks, matches nothing.
    bool Matches(const std::string* text, const std::string* unused);
    void ScheduleUpdate();
    void UpdateSuggestions();

    kit::Callback WhenEnter;
    kit::Callback WhenChange;

    ctrls::KeyCallbackCtrl<ctrls::TimeAccumulateUserEvent<RemindSearchEdit>> edit;
    RemindSearchWnd popup;

private:
    void OnKey(kit::dword key);
    void OnUpDown(kit::dword key, int count);
    void OnChoose(kit::String text);

    kit::TimeCallback updateTimer;
    DataManager* store = nullptr;
    std::unique_ptr<GameMatch> match;  // prepared once per update for the box's text
};

}  // namespace lobby
