#pragma once
// Those told of the HTTP monitor's findings: the URL of every http request and redirect target,
// and the Set-Cookie values of each response with the response's URL. Observers are called, in the order added, on the
// monitor's connection threads.
#include <string>

namespace tlb {

class IHttpObserver {
public:
    virtual ~IHttpObserver() = default;
    virtual void OnHttpCookies(const std::string& cookies, const std::string& url) = 0;
    virtual void OnHttpUrl(const std::string& url) = 0;
};

void AddHttpObserver(IHttpObserver* observer);
// Waits for a call in progress to the observer, so it can go after this returns.
void RemoveHttpObserver(IHttpObserver* observer);
void NotifyHttpCookies(const std::string& cookies, const std::string& url);
void NotifyHttpUrl(const std::string& url);

}  // namespace tlb
