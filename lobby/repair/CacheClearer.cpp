/*
 * Passes one yes-or-no answer from the page's host to a repair job that blocks on its worker
 * thread until the answer or the time limit comes.
 */
#include "lobby/repair/CacheClearer.h"

#include <chrono>

#include "ctrls/browser/BrowserCtrl.h"

namespace lobby {

std::shared_ptr<HostCacheClearer> HostCacheClearer::Ask(ctrls::BrowserCtrl* page) {
    auto clearer = std::make_shared<HostCacheClearer>();
    if (!page || !page->GetHostHwnd()) {
        clearer->Answer(false);
        return clearer;
    }
    // The latest request takes the page's answers.
    page->WhenCacheCleared = [clearer](bool cleared) { clearer->Answer(cleared); };
    page->ClearCache();
    return clearer;
}

void HostCacheClearer::Answer(bool cleared) {
    std::lock_guard hold(mutex);
    // The first answer is kept; a late or repeated one cannot overturn it.
    if (!result) result = cleared;
    answered.notify_all();
}

bool HostCacheClearer::Clear() {
    std::unique_lock hold(mutex);
    answered.wait_for(hold, std::chrono::milliseconds(kAnswerLimitMs), [this] { return result.has_value(); });
    // No answer within the limit counts as false.
    return result.value_or(false);
}

}  // namespace lobby
