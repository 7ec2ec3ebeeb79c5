#pragma once
// The overview of every reminder: a row per game with waiting reminders ("查看" opens its
// set-reminder window) and, below "过期任务", a row per game whose fired reminders were dismissed
// unanswered ("进入" opens the game); "清除过期任务" empties that section.
#include <memory>

#include "ctrls/ncwindow/NcWindow.h"
#include "kit/ctrls/Button.h"
#include "kit/ctrls/StaticText.h"
#include "lobby/apps/AppItem.h"
#include "lobby/reminders/AppsTimerList.h"
#include "sigslot/sigslot.h"

namespace lobby {

class DataManager;
class ReminderHost;

class AppsTimerWnd : public ctrls::NcWindow, public sigslot::has_slots<sigslot::single_threaded> {
public:
    static constexpr int kWidth = 293;
    static constexpr int kHeight = 345;

    AppsTimerWnd(DataManager* store, ReminderHost* owner);
    ~AppsTimerWnd() override;

    kit::Size GetStdSize() const override { return kit::Size(kWidth, kHeight); }

    // After the client added (OnTimerAdded) or removed (OnTimerRemoved) the game's expired marks.
    void OnTimerAdded(const AppItem& game);
    void OnTimerRemoved(const AppItem& game);
    void OnClearExpired();

    bool IsWithExpired() const { return withExpired; }

    kit::Button okButton;
    kit::Button clearButton;
    std::unique_ptr<AppsTimerList> current;
    kit::StaticText sectionLabel;
    std::unique_ptr<AppsTimerList> expired;

private:
    void ArrangeWithExpired();
    void ArrangeWithoutExpired();
    void OnStoreTimerAdded(const AppTimer& timer);
    void OnStoreTimerRemoved(const AppTimer& timer);

    DataManager* store;
    ReminderHost* owner;
    bool withExpired = false;
};

}  // namespace lobby
