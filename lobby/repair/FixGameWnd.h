#pragma once
// The game repair window of a game tab: two repairs for games that show a black or white
// screen or do not load (clearing the tab's browser cache, and a Flash plug-in step that has
// nothing to do here), a status picture and text while the repair runs, and links to the
// plug-in download page and the feedback page. The cache is cleared by the tab's host and the
// repair is judged after at most 2 seconds.
#include <functional>
#include <memory>
#include <string>

#include "base/threading/AsyncWorker.h"
#include "ctrls/config/ConfigControls.h"
#include "ctrls/config/ConfigCtrl.h"
#include "ctrls/ncwindow/NcWindow.h"
#include "lobby/reminders/InkLink.h"
#include "kit/core/Ptr.h"
#include "kit/ctrls/Button.h"
#include "kit/ctrls/StaticText.h"
#include "kit/richtext/RichTextView.h"
#include "lobby/repair/CacheClearer.h"

namespace ctrls {
class BrowserCtrl;
}

namespace lobby {

class DataManager;

// What the repair window asks of the application controller.
class FixGameClient {
public:
    virtual ~FixGameClient() = default;
    virtual DataManager* GetStore() = 0;
    virtual std::string GetSiteDomain() = 0;
    virtual void SendFeedback() = 0;
};

// The job record, shared by the window and the job (each holds a reference, so it is freed
// once, by whichever lets go last). Read and written under the worker's lock.
struct FixInfo {
    enum { kCache = 0x01, kFlash = 0x10 };
    int done = 0;
    int requested = 0;
    bool running = false;
    bool deleteWhenDone = false;  // the window let go of a running job
};

class FixGameWnd : public ctrls::ConfigContainer<ctrls::NcWindow> {
public:
    static constexpr int kWidth = 486;
    static constexpr int kHeight = 378;
    static constexpr int kLimitMs = 2000;

    enum State { IDLE = 0, REPAIRING = 1, FINISHED = 2 };

    // The tab is its page view and a reader of its current address; both may outlive it.
    FixGameWnd(FixGameClient* client, ctrls::BrowserCtrl* page, std::function<std::string()> tabUrl);
    ~FixGameWnd() override;

    kit::Size GetStdSize() const override { return kit::Size(kWidth, kHeight); }

    void OnAction();
    void OnDownloadFlash();
    void SaveAndClose();
    void OnJobDone();
    void UpdateActionEnabled();
    void SetState(int s);
    int GetState() const { return state; }

    // Starts the clearing of the tab's cache on the GUI thread; the job waits for its answer.
    // The host's by default; tests give their own.
    std::function<std::shared_ptr<CacheClearer>(ctrls::BrowserCtrl* page)> startClearing;

    kit::Button cancelButton;
    kit::Button actionButton;
    ctrls::ConfigOptionN cacheOption;
    ctrls::ConfigOptionN flashOption;
    qvbase::AsyncWorker worker;
    kit::StaticText heading;
    kit::StaticText symptomText;
    kit::ImageCtrl firstRule;
    kit::StaticText statusText;
    kit::ImageCtrl statusPicture;
    kit::StaticText secondHeading;
    kit::ImageCtrl secondRule;
    kit::StaticText adviceText;
    kit::RichTextView helpText;
    InkLink pluginLink;

    // The job in flight (for tests).
    std::shared_ptr<FixInfo> GetJob() const { return job; }

private:
    void Build();
    void StartJob();
    void DropJob();
    void RecordRepairEvent();

    std::shared_ptr<FixInfo> job;
    int state = IDLE;
    FixGameClient* client;
    kit::Ptr<ctrls::BrowserCtrl> tab;
    std::function<std::string()> tabUrl;
};

}  // namespace lobby
