#include "tlbrowser/monitor/HttpObservers.h"
#include <algorithm>
#include <mutex>
#include <vector>

namespace tlb {

namespace {
std::mutex mutex;
std::vector<IHttpObserver*>& Observers() {
    static std::vector<IHttpObserver*> all;
    return all;
}
}  // namespace

void AddHttpObserver(IHttpObserver* observer) {
    std::lock_guard lock(mutex);
    Observers().push_back(observer);
}

void RemoveHttpObserver(IHttpObserver* observer) {
    std::lock_guard lock(mutex);
    auto& all = Observers();
    all.erase(std::remove(all.begin(), all.end(), observer), all.end());
}

void NotifyHttpCookies(const std::string& cookies, const std::string& url) {
    std::lock_guard lock(mutex);
    for (IHttpObserver* o : Observers()) o->OnHttpCookies(cookies, url);
}

void NotifyHttpUrl(const std::string& url) {
    std::lock_guard lock(mutex);
    for (IHttpObserver* o : Observers()) o->OnHttpUrl(url);
}

}  // namespace tlb
