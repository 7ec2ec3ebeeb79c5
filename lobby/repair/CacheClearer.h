#pragma once
// Clearing a game tab's browser cache for the repair. The page runs in its tlbrowser host, so
// the host is asked (WM_TLB_CLEARCACHE) on the GUI thread and the repair job, on its worker
// thread, waits for the answer. Cookies are kept.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

namespace ctrls {
class BrowserCtrl;
}

namespace lobby {

class CacheClearer {
public:
    virtual ~CacheClearer() = default;
    // Worker thread: true when the cache was cleared. May block.
    virtual bool Clear() = 0;
};

// The host's answer to one clearing request.
class HostCacheClearer : public CacheClearer {
public:
    // How long the job waits for the host's answer.
    static constexpr int kAnswerLimitMs = 10000;

    // GUI thread: asks the page's host; a page without a running host answers false at once.
    static std::shared_ptr<HostCacheClearer> Ask(ctrls::BrowserCtrl* page);

    bool Clear() override;
    void Answer(bool cleared);

private:
    std::mutex mutex;
    std::condition_variable answered;
    std::optional<bool> result;
};

}  // namespace lobby
