#pragma once
// The reminder pop-up: a small top-most window in the screen's corner that names the game of a
// reminder that fell due, shows its text and due time, offers to enter the game, and pages by
// itself through the reminders that fell due while it was open. It sounds the alert when it
// opens (when the user allows it) and closes itself 40 seconds after the last reminder came.
#include <string>
#include <vector>

#include "ctrls/ncwindow/NcWindow.h"
#include "ctrls/urlimage/AsyncImageCtrl.h"
#include "kit/ctrls/Button.h"
#include "kit/ctrls/StaticText.h"
#include "lobby/reminderpopup/MyRichTextCtrl.h"

namespace lobby {

// Text for the pop-up's rich-text markup: "`" before every ASCII character that is neither a
// letter, a digit nor one of ".,;!?%()/<># " (the blank included); other bytes unchanged.
std::string EscapeTipText(const std::string& text);

// The alert sound beside the program: "<run.bin>/sounds/alert.wav".
std::string AlertSoundPath();

// A push button that shows the hand cursor.
class JoinButton : public kit::Button {
public:
    kit::Image CursorImage(kit::Point, kit::dword) override { return kit::Image::Hand(); }
};

class TipWindow : public ctrls::NcWindow {
public:
    static constexpr int kWidth = 342;
    static constexpr int kHeight = 166;
    static constexpr int kCloseMs = 40000;
    static constexpr int kPageMs = 4000;

    struct Entry {
        int appId = 0;
        kit::String iconUrl;
        kit::String appName;
        kit::String dueText;  // kept, not shown
        kit::String tip;
        kit::String timeText;
    };

    TipWindow(int appId, const kit::String& iconUrl, const kit::String& appName, const kit::String& dueText,
              const kit::String& tip, const kit::String& timeText);
    ~TipWindow() override;

    kit::Size GetStdSize() const override { return kit::Size(kWidth, kHeight); }
    // Runs WhenDismiss for every reminder still held, closes, then runs WhenClose.
    void Close() override;

    void AddReminder(int appId, const kit::String& iconUrl, const kit::String& appName, const kit::String& dueText,
                     const kit::String& tip, const kit::String& timeText);

    void OnJoin();
    void ShowPrevious();
    // The next reminder; with removal the shown one leaves the list first.
    void ShowNext(bool remove);

    // Run at close with (game id, true) for every reminder still held.
    kit::Callback2<int, bool> WhenDismiss;
    // The enter button: the shown reminder's game id.
    kit::Callback1<int> WhenJoin;
    // Run after the window closed; the owner deletes the window here. Hides the caption's
    // close callback of the base, which stays the base's own (it closes the window).
    kit::Callback WhenClose;

    JoinButton enter;
    ctrls::AsyncImageCtrl icon;
    kit::StaticText name;
    MyRichTextCtrl text;
    kit::Button previous;
    kit::Button next;
    kit::StaticText pageText;
    kit::StaticText timeText;

    int GetPage() const { return current + 1; }
    int GetCount() const { return int(entries.size()); }
    const Entry& Current() const { return entries[current]; }

private:
    void Build();
    void ShowCurrent();
    void ArmClose();

    bool closed = false;
    int current = 0;  // index of the entry shown; the page number is one more
    std::vector<Entry> entries;
};

}  // namespace lobby
